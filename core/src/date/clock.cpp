#include "date/clock.h"

#include <algorithm>
#include <array>

#include "date/date.h"

namespace core::date {
namespace {

// Day periods as the scanner numbers them.
constexpr uint8_t period_morning = 0;    // 오전
constexpr uint8_t period_afternoon = 1;  // 오후
constexpr uint8_t period_dawn = 2;       // 새벽
constexpr uint8_t period_breakfast = 3;  // 아침
constexpr uint8_t period_lunch = 4;      // 점심
constexpr uint8_t period_evening = 5;    // 저녁
constexpr uint8_t period_night = 6;      // 밤

// Hours past the dial stay past it (and fail validation later) instead of wrapping.
uint8_t narrow_hour(int hour) { return static_cast<uint8_t>(std::min(hour, 255)); }

}  // namespace

ClockHour clock_hour(uint8_t hour, uint8_t meridiem, bool exact, std::optional<uint8_t> period) {
    const int h = hour;
    const auto afternoon = [&] { return narrow_hour(h == 12 ? 12 : h + 12); };
    const auto morning = [&] { return narrow_hour(h == 12 ? 0 : h); };
    if (h == 24) return {0, true, false};
    if (meridiem == nlp::Clock::pm) return {afternoon(), false, false};
    if (meridiem == nlp::Clock::am) return {morning(), false, false};
    if (exact) return {hour, false, false};
    if (period) {
        switch (*period) {
            case period_morning:
            case period_dawn:
            case period_breakfast:
                return {morning(), false, false};
            case period_afternoon:
            case period_evening:
                return {afternoon(), false, false};
            case period_lunch:
                return {narrow_hour(h >= 1 && h <= 5 ? h + 12 : h), false, false};
            case period_night:
                if (h >= 1 && h <= 4) return {hour, true, false};
                if (h == 12) return {0, true, false};
                return {narrow_hour(h + 12), false, false};
            default:
                break;  // not a period the scanner makes: as if none was said
        }
    }
    // Nothing said: 1시 to 6시 are afternoon hours, 7시 to 12시 keep their number.
    return {narrow_hour(h >= 1 && h <= 6 ? h + 12 : h), false, true};
}

ClockHour clock_hour(const ClockTime& clock) {
    return clock_hour(clock.hour, clock.meridiem, clock.exact, clock.period);
}

uint8_t period_hour(uint8_t period) {
    static constexpr std::array<uint8_t, 7> hours{10, 14, 5, 8, 12, 19, 21};
    return period < hours.size() ? hours[period] : uint8_t{12};
}

StartTime read_start_time(const TimeSlot& time, std::vector<Assumption>& assumptions) {
    if (const auto* clock = std::get_if<ClockTime>(&time)) {
        const ClockHour h = clock_hour(*clock);
        if (h.guessed) assumptions.push_back(Assumption::meridiemGuessed);
        return {h.hour, clock->minute, h.nextDay, h.guessed, false};
    }
    const auto* bare = std::get_if<BarePeriod>(&time);
    assumptions.push_back(Assumption::vagueTime);
    return {period_hour(bare ? bare->period : uint8_t{0}), 0, false, false, true};
}

Result<LocalDateTime> place_start(const StartTime& time, std::optional<LocalDate> day,
                                  const DateContext& context, bool moveWhenPast,
                                  std::vector<Assumption>& assumptions) {
    const LocalDate today = context.now.date;
    const bool implicit = !day.has_value();
    LocalDate date = day.value_or(today);
    if (time.nextDay) {
        auto next = add_days(date, 1);
        if (!next) return std::move(next).error();
        date = *next;
    }
    auto clock = to_civil_time(time.hour, time.minute);
    if (!clock) return std::move(clock).error();
    LocalDateTime start{date, *clock};
    // A bare period stays at its hour even when that hour has passed.
    if (time.bare || !moveWhenPast) return start;

    if (start.date == today && start.time < context.now.time && time.guessed &&
        start.time.hour < 12) {
        start.time.hour = static_cast<uint8_t>(start.time.hour + 12);
        assumptions.push_back(Assumption::meridiemFlippedPast);
    }
    // Only a day nobody said moves; 오늘 and a fixed date keep a past time.
    if (implicit && start < context.now) {
        auto next = add_days(start.date, 1);
        if (!next) return std::move(next).error();
        start.date = *next;
        assumptions.push_back(Assumption::pastDateRolledForward);
    }
    return start;
}

}  // namespace core::date
