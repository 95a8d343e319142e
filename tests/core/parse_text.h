// Parse results as short texts, so that tables state what they expect in one readable
// string and failures print it the same way.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "date_reading_text.h"
#include "records.h"
#include "test_values.h"

namespace core::testing_text {

// The enum's numeric value is the index, so the table must follow the declaration order of
// Assumption. A kind added past the end makes at() throw, whereas one inserted or moved in the
// enum silently gives its neighbours' names. The returned view stays valid because the names are
// string literals.
inline std::string_view assumption_name(Assumption a) {
    static constexpr std::array<std::string_view, 27> names{
        "meridiemGuessed",
        "meridiemFlippedPast",
        "defaultDuration",
        "titleMissing",
        "unknownCalendarTag",
        "hashtagIgnoredForFreeTime",
        "readOnlyCalendarTag",
        "pastDateRolledForward",
        "dateMissing",
        "ambiguousWeek",
        "endBeforeStartFixed",
        "pastDateKept",
        "weekdayMismatchIgnored",
        "inputTruncated",
        "sameWeekdayNextWeek",
        "extraHashtagIgnored",
        "unsupportedAlarm",
        "unsupportedRecurrence",
        "unsupportedSearchKind",
        "duplicateCalendarByAccount",
        "duplicateCalendarUnresolved",
        "fixedDateKept",
        "nonexistentTimeShifted",
        "ambiguousTimeFirstOccurrence",
        "vagueDate",
        "vagueTime",
        "unsupportedLanguage",
    };
    return names.at(static_cast<std::size_t>(a));
}

// Every kind by name, in order, space-separated; "" for none.
inline std::string names(const std::vector<Assumption>& assumptions) {
    std::string out;
    for (const Assumption a : assumptions) {
        if (!out.empty()) out += ' ';
        out += assumption_name(a);
    }
    return out;
}

// Minutes count from midnight, so an afternoon window of 12:00 to 18:00 reads "720-1080" and a
// whole day "0-1440". An absent window gives "none", which no real window can produce.
inline std::string window_text(const std::optional<TimeWindow>& w) {
    if (!w) return "none";
    return std::to_string(w->startMinute) + "-" + std::to_string(w->endMinute);
}

inline std::string keyword_text(const std::vector<std::string>& keywords) {
    return test_values::join(keywords);
}

inline std::string_view kind_name(SearchKind kind) {
    // Without a default case the compiler can warn when a kind is added but not named here; "?" is
    // reached only by a value outside the cases.
    switch (kind) {
        case SearchKind::events:
            return "events";
        case SearchKind::freeTime:
            return "freeTime";
        case SearchKind::count:
            return "count";
    }
    return "?";
}

// "add 「title」 <timing>" or "search <kind> <range>" or "unknown".
inline std::string intent_text(const Intent& intent) {
    if (const auto* add = std::get_if<Intent::Add>(&intent.value)) {
        return "add 「" + add->fields.title + "」 " + text(std::optional(add->fields.timing));
    }
    if (const auto* search = std::get_if<Intent::Search>(&intent.value)) {
        // Only the kind and the range are written. Keywords, free window, sort order and calendar
        // are left out, so a table that checks them has to append them itself.
        const SearchFields& f = search->fields;
        return "search " + std::string(kind_name(f.searchKind)) + " " + text(f.rangeStart) + ".." +
               text(f.rangeEnd);
    }
    return "unknown";
}

}  // namespace core::testing_text
