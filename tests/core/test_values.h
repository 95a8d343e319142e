// Records for the core's tests: dates and times from their fields, events, calendars and
// parse contexts with only the fields a test names, and dates and times as short texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records.h"

namespace core::test_values {

// ---- Dates and times ---------------------------------------------------------------------

constexpr LocalDate d(int32_t y, int m, int day) {
    return {y, static_cast<uint8_t>(m), static_cast<uint8_t>(day)};
}
constexpr LocalDateTime dt(int32_t y, int m, int day, int hour, int minute) {
    return {d(y, m, day), {static_cast<uint8_t>(hour), static_cast<uint8_t>(minute)}};
}
// Monday 2025-03-03 at hh:mm.
constexpr LocalDateTime at(int hour, int minute) { return dt(2025, 3, 3, hour, minute); }

// "2025-03-03": the year as it is, without padding.
inline std::string show(const LocalDate& v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d", v.year, v.month, v.day);
    return buf;
}
// "09:05".
inline std::string show(const LocalTime& v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", v.hour, v.minute);
    return buf;
}
// "2025-03-03 09:05".
inline std::string show(const LocalDateTime& v) { return show(v.date) + " " + show(v.time); }

// "a,b,c"; "" for none.
inline std::string join(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ",") + item;
    return out;
}

// `unit` `times` times over, for texts at and past the limits on length.
inline std::string repeat(std::string_view unit, std::size_t times) {
    std::string out;
    out.reserve(unit.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += unit;
    return out;
}

// ---- Events ------------------------------------------------------------------------------

// An event `key` titled 일정 in `calendar`, from `start` to `end`, both ends `offset`
// minutes ahead of UTC. Availability, attendance and tie rank keep their defaults.
inline FoundEvent timed_event(std::string key, std::string calendar, LocalDateTime start,
                              LocalDateTime end, int32_t offset = 540) {
    FoundEvent e;
    e.eventKey = std::move(key);
    e.calendarId = std::move(calendar);
    e.title = "일정";
    e.timing.value = EventTiming::Timed{start, end};
    e.startUtcOffsetMinutes = offset;
    e.endUtcOffsetMinutes = offset;
    return e;
}

// The same event all day from `start` to `end` (exclusive); its offsets stay at 540, which
// all-day events never read.
inline FoundEvent all_day_event(std::string key, std::string calendar, LocalDate start,
                                LocalDate end) {
    FoundEvent e = timed_event(std::move(key), std::move(calendar), {}, {});
    e.timing.value = EventTiming::AllDay{start, end};
    return e;
}

// ---- Searches ----------------------------------------------------------------------------

// The inputs of a search over Monday 2025-03-03 in Seoul (+540, no changes), now 08:00:
// the range is the whole day; no events, nothing hidden.
struct MondayInSeoul {
    SearchFields search;
    std::vector<FoundEvent> events;
    std::vector<std::string> hidden;
    ZoneOffsets zone{540, 540, {}};
    ParseContext context;

    MondayInSeoul() {
        search.rangeStart = at(0, 0);
        search.rangeEnd = dt(2025, 3, 4, 0, 0);
        context.now = at(8, 0);
    }
};

// ---- Calendars and parse contexts --------------------------------------------------------

inline CalendarRef calendar(std::string id, std::string name, std::string source = "local",
                            bool writable = true) {
    return CalendarRef{std::move(id), std::move(name), std::move(source), writable};
}

// A context at `now` with `calendars` and `scope`; every other field keeps the record's
// default (weeks from Monday, no default calendar, the default lengths).
inline ParseContext parse_context(LocalDateTime now, std::vector<CalendarRef> calendars = {},
                                  InputScope scope = InputScope{InputScope::Full{}}) {
    ParseContext c;
    c.now = now;
    c.calendars = std::move(calendars);
    c.scope = std::move(scope);
    return c;
}

// now: Wednesday 2025-03-05 10:00.
inline ParseContext wednesday(std::vector<CalendarRef> calendars = {},
                              InputScope scope = InputScope{InputScope::Full{}}) {
    return parse_context(dt(2025, 3, 5, 10, 0), std::move(calendars), std::move(scope));
}

}  // namespace core::test_values
