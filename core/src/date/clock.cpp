/*
 * Turns a spoken clock or bare day period into a 24-hour time, then fixes that time to a calendar
 * date. read_start_time runs first and yields a StartTime whose flags (next day, guessed, bare)
 * tell place_start which moves are allowed. A caller may clear the guessed flag in between, as
 * parse_date_expression does when the end clock settles the half. Both steps append to one shared
 * assumptions list, so its order follows the decisions taken.
 */
#include "date/clock.h"

#include <algorithm>

#include "date/date.h"

namespace core::date {
namespace {

// Hours past the dial stay past it (and fail validation later) instead of wrapping.
uint8_t narrow_hour(int hour) { return static_cast<uint8_t>(std::min(hour, 255)); }

}  // namespace

// The checks run from strongest evidence to weakest: 24, then the meridiem, the exact form, the
// period, and last a guess. An hour too large for its half is not rejected here: pm with 15 gives
// 27, which to_civil_time refuses in place_start.
ClockHour clock_hour(uint8_t hour, Meridiem meridiem, bool exact, std::optional<Period> period) {
    const int h = hour;
    const auto afternoon = [&] { return narrow_hour(h == 12 ? 12 : h + 12); };
    const auto morning = [&] { return narrow_hour(h == 12 ? 0 : h); };
    if (h == 24) return {0, true, false};
    if (meridiem == Meridiem::pm) return {afternoon(), false, false};
    if (meridiem == Meridiem::am) return {morning(), false, false};
    if (exact) return {hour, false, false};
    if (period) {
        switch (*period) {
            case Period::forenoon:
            case Period::dawn:
            case Period::morning:
                return {morning(), false, false};
            case Period::afternoon:
            case Period::evening:
                return {afternoon(), false, false};
            case Period::lunch:
                // 1 to 5 become 13 to 17, while 11 and 12 are already right for lunch and stay.
                return {narrow_hour(h >= 1 && h <= 5 ? h + 12 : h), false, false};
            case Period::night:
                // Night crosses midnight: 1 to 4 and 12 belong to the following day, but 9 becomes
                // 21 on the same day.
                if (h >= 1 && h <= 4) return {hour, true, false};
                if (h == 12) return {0, true, false};
                return {narrow_hour(h + 12), false, false};
        }
    }
    // Nothing said: 1시 to 6시 are afternoon hours, 7시 to 12시 keep their number.
    return {narrow_hour(h >= 1 && h <= 6 ? h + 12 : h), false, true};
}

ClockHour clock_hour(const ClockTime& clock) {
    return clock_hour(clock.hour, clock.meridiem, clock.exact, clock.period);
}

uint8_t period_hour(Period period) {
    switch (period) {
        case Period::forenoon:
            return 10;
        case Period::afternoon:
            return 14;
        case Period::dawn:
            return 5;
        case Period::morning:
            return 8;
        case Period::lunch:
            return 12;
        case Period::evening:
            return 19;
        case Period::night:
            return 21;
    }
    return 12;  // not reached: the switch names every period
}

StartTime read_start_time(const TimeSlot& time, std::vector<Assumption>& assumptions) {
    if (const auto* clock = std::get_if<ClockTime>(&time)) {
        const ClockHour h = clock_hour(*clock);
        if (h.guessed) assumptions.push_back(Assumption::meridiemGuessed);
        return {h.hour, clock->minute, h.next_day, h.guessed, false};
    }
    const auto* bare = std::get_if<BarePeriod>(&time);
    assumptions.push_back(Assumption::vagueTime);
    return {period_hour(bare ? bare->period : Period::forenoon), 0, false, false, true};
}

Result<LocalDateTime> place_start(const StartTime& time, std::optional<LocalDate> day,
                                  const DateContext& context, bool move_when_past,
                                  std::vector<Assumption>& assumptions) {
    const LocalDate today = context.now.date;
    const bool implicit = !day.has_value();
    LocalDate date = day.value_or(today);
    // Applied before the comparisons with now, so 밤 1시 said at 22:00 is already tomorrow 01:00 and
    // is not moved again.
    if (time.next_day) {
        auto next = add_days(date, 1);
        if (!next) return std::move(next).error();
        date = *next;
    }
    auto clock = to_civil_time(time.hour, time.minute);
    if (!clock) return std::move(clock).error();
    LocalDateTime start{date, *clock};
    // A bare period stays at its hour even when that hour has passed.
    if (time.bare || !move_when_past) return start;

    // The half is flipped before the day is: 8:00 guessed at 14:00 becomes 20:00 today. Hour 12 is
    // left out because adding 12 would give 24.
    if (start.date == today && start.time < context.now.time && time.guessed &&
        start.time.hour < 12) {
        start.time.hour = static_cast<uint8_t>(start.time.hour + 12);
        assumptions.push_back(Assumption::meridiemFlippedPast);
    }
    // Only a day nobody said moves; 오늘 and a fixed date keep a past time.
    if (implicit && start < context.now) {
        // One day is enough, since the date here is today. At 21:00 a guessed 8:00 flips to 20:00,
        // is still past, and lands on tomorrow 20:00 with both assumptions recorded.
        auto next = add_days(start.date, 1);
        if (!next) return std::move(next).error();
        start.date = *next;
        assumptions.push_back(Assumption::pastDateRolledForward);
    }
    return start;
}

}  // namespace core::date
