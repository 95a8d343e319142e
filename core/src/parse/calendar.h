// Matching a name to the calendars of the parse context, and giving a line's first
// hashtag its calendar. Names match exactly, byte for byte: letter case counts and nothing
// is trimmed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "parse/hashtag.h"
#include "records.h"

namespace core::parse {

struct MatchOutcome {
    enum class Kind : uint8_t {
        matched,           // exactly one usable calendar bears the name
        matchedByAccount,  // several do; the default calendar's account chose one
        ambiguous,         // several do and none could be chosen
        readOnly,          // only read-only calendars bear it (read-only ones not counted)
        noSuchCalendar,
    };
    Kind kind = Kind::noSuchCalendar;
    std::optional<CalendarRef> calendar;  // for matched and matchedByAccount only
    friend bool operator==(const MatchOutcome&, const MatchOutcome&) = default;
};

// Read-only calendars count only with `include_read_only`: a search may look into any
// calendar, an event can only go into a writable one.
MatchOutcome match_calendar(std::string_view name, std::span<const CalendarRef> calendars,
                            const std::optional<std::string>& default_calendar_id,
                            bool include_read_only);

// Notes how a name borne by several calendars was settled: by the default calendar's
// account (duplicateCalendarByAccount) or not at all (duplicateCalendarUnresolved).
void note_duplicate_names(MatchOutcome::Kind kind, std::vector<Assumption>& assumptions);

struct CalendarAssignment {
    std::optional<std::string> calendar_tag;
    std::optional<CalendarRef> calendar;
    friend bool operator==(const CalendarAssignment&, const CalendarAssignment&) = default;
};

// The first span's tag and the calendar it names; appends to `assumptions` what had to be
// ignored or could not be resolved. No spans: nothing.
CalendarAssignment assign_calendar(std::span<const HashtagSpan> spans, const ParseContext& context,
                                   bool include_read_only, std::vector<Assumption>& assumptions);

}  // namespace core::parse
