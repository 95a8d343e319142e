// Readings of the date engine as short texts, so that tables of cases state what they
// expect in one readable string and failures print it the same way.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "date/expression.h"
#include "records.h"
#include "result.h"
#include "scan/scan.h"
#include "test_values.h"

namespace core::testing_text {

using test_values::d;
using test_values::dt;

inline date::DateContext context(LocalDateTime now, Weekday weekStart = Weekday::monday,
                                 std::optional<LocalDate> fixed = std::nullopt,
                                 uint32_t defaultDuration = 60) {
    date::DateContext c;
    c.fixed_date = fixed;
    c.now = now;
    c.default_duration_minutes = defaultDuration;
    c.default_free_minutes = 120;
    c.week_start = weekStart;
    return c;
}

// "2026-12-11", "2026-12-11 15:00"; unlike test_values::show, the year has at least four
// digits ("0099-01-01").
inline std::string text(const LocalDate& date) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", static_cast<int>(date.year),
                  static_cast<int>(date.month), static_cast<int>(date.day));
    return buffer;
}
inline std::string text(const LocalDateTime& at) {
    return text(at.date) + " " + test_values::show(at.time);
}

// "none", "2026-12-12..2026-12-13" (all-day, end exclusive) or
// "2026-12-12 15:00..2026-12-12 16:00" (timed).
inline std::string text(const std::optional<EventTiming>& timing) {
    if (!timing) return "none";
    if (const auto* day = std::get_if<EventTiming::AllDay>(&timing->value)) {
        return text(day->start) + ".." + text(day->end);
    }
    const auto& timed = std::get<EventTiming::Timed>(timing->value);
    return text(timed.start) + ".." + text(timed.end);
}

inline std::string_view name(Assumption a) {
    switch (a) {
        case Assumption::meridiemGuessed:
            return "meridiemGuessed";
        case Assumption::meridiemFlippedPast:
            return "meridiemFlippedPast";
        case Assumption::defaultDuration:
            return "defaultDuration";
        case Assumption::pastDateRolledForward:
            return "pastDateRolledForward";
        case Assumption::ambiguousWeek:
            return "ambiguousWeek";
        case Assumption::endBeforeStartFixed:
            return "endBeforeStartFixed";
        case Assumption::pastDateKept:
            return "pastDateKept";
        case Assumption::weekdayMismatchIgnored:
            return "weekdayMismatchIgnored";
        case Assumption::sameWeekdayNextWeek:
            return "sameWeekdayNextWeek";
        case Assumption::unsupportedAlarm:
            return "unsupportedAlarm";
        case Assumption::unsupportedRecurrence:
            return "unsupportedRecurrence";
        case Assumption::fixedDateKept:
            return "fixedDateKept";
        case Assumption::vagueDate:
            return "vagueDate";
        case Assumption::vagueTime:
            return "vagueTime";
        default:
            return "other";
    }
}

// The names in order, space-separated; "" for none.
inline std::string text(const std::vector<Assumption>& assumptions) {
    std::string out;
    for (const Assumption a : assumptions) {
        if (!out.empty()) out += ' ';
        out += name(a);
    }
    return out;
}

// "weekly x2 on mo we fr day 15 until 2027-01-31 count 10"; "none" without a rule.
inline std::string text(const std::optional<Recurrence>& rule) {
    if (!rule) return "none";
    static constexpr const char* frequencies[] = {"daily", "weekly", "monthly", "yearly"};
    static constexpr const char* weekdays[] = {"mo", "tu", "we", "th", "fr", "sa", "su"};
    std::string out = frequencies[static_cast<int>(rule->frequency)];
    out += " x" + std::to_string(rule->interval);
    if (!rule->byWeekday.empty()) {
        out += " on";
        for (const RecurrenceWeekday& w : rule->byWeekday) {
            out += ' ';
            out += weekdays[static_cast<int>(w.weekday)];
            if (w.ordinal) out += std::to_string(*w.ordinal);
        }
    }
    for (const int32_t day : rule->byMonthDay) out += " day " + std::to_string(day);
    if (rule->endDate) out += " until " + text(*rule->endDate);
    if (rule->count) out += " count " + std::to_string(*rule->count);
    return out;
}

// One line read by the engine, as texts.
struct Read {
    std::string timing;
    bool timeSpecified = false;
    bool durationSpecified = false;
    std::string recurrence;
    std::string assumptions;
    std::string error;  // the failure's detail, empty on success
};

inline Read read_line(std::string_view line, const date::DateContext& ctx) {
    const scan::Scan scan = scan::scan_pieces(line);
    std::vector<Assumption> assumptions;
    const auto reading = date::parse_date_expression(scan.pieces, ctx, assumptions);
    if (!reading) return {"", false, false, "", "", reading.error().detail};
    return {text(reading->timing),     reading->time_specified, reading->duration_specified,
            text(reading->recurrence), text(assumptions),       ""};
}

}  // namespace core::testing_text

namespace core::testing_text {

// A row of a table: the line, the timing text and the assumptions text; the duration flag
// where the table checks it.
struct Case {
    const char* line;
    const char* timing;
    const char* assumptions = "";
    bool durationSpecified = false;
};

// Reads every row under one context. Time specified must match a timed result.
inline void expect_readings(const date::DateContext& ctx, std::initializer_list<Case> cases,
                            bool checkDuration = true) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Read r = read_line(c.line, ctx);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.timing, c.timing);
        EXPECT_EQ(r.assumptions, c.assumptions);
        EXPECT_EQ(r.timeSpecified, r.timing.find(':') != std::string::npos);
        if (checkDuration) {
            EXPECT_EQ(r.durationSpecified, c.durationSpecified);
        }
    }
}

}  // namespace core::testing_text
