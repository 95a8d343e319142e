#include "date/span.h"

#include <bit>

#include "date/clock.h"
#include "date/date.h"

namespace core::date {
namespace {

constexpr uint8_t all_weekdays = 0x7F;
constexpr uint32_t minutes_per_day = 24 * 60;
// A range that starts at or after this hour and ends on a smaller hour crosses midnight.
constexpr uint8_t evening_hour = 18;

bool in_set(uint8_t days, Weekday weekday) {
    return (days >> static_cast<unsigned>(weekday) & 1u) != 0;
}

Result<LocalDateTime> at(const LocalDate& date, uint8_t hour, uint8_t minute) {
    auto time = to_civil_time(hour, minute);
    if (!time) return std::move(time).error();
    return LocalDateTime{date, *time};
}

// The day of a range's end: a weekday is the first such day on or after the start
// (월요일부터 수요일까지 ends in the start's week, or the next), any other day word is read
// from today, not from the start. Its guesses are not told.
Result<std::optional<LocalDate>> end_day_of(const DaySlot& slot, const LocalDate& start,
                                            const DateContext& context) {
    if (const auto* weekdays = std::get_if<Weekdays>(&slot)) {
        const uint8_t days = weekdays->days & all_weekdays;
        if (days == 0) return std::optional<LocalDate>{};
        auto day = next_weekday_on_or_after(start, first_weekday_of(days, Weekday::monday));
        if (!day) return std::move(day).error();
        return std::optional(*day);
    }
    std::vector<Assumption> unused;
    return resolve_start_day(slot, context, unused);
}

// A clock that says nothing of its half: no am/pm, day period or exact form.
bool is_plain(const ClockTime& clock) {
    return clock.meridiem == Meridiem::not_said && !clock.period && !clock.exact;
}

// 10:00, 09:30: exact only because of its two digits, the half still unsaid.
bool written_in_two_digits(const ClockTime& clock) {
    return clock.exact && clock.meridiem == Meridiem::not_said && !clock.period &&
           clock.hour >= 1 && clock.hour <= 11;
}

// The end clock's date-time when the end side says its own day (or 다음 날). No such day
// gives nothing; an end before the start is left for the caller's validation.
Result<std::optional<LocalDateTime>> end_on_said_day(const DateSide& end, const ClockTime& clock,
                                                     const LocalDateTime& start,
                                                     const DateContext& context) {
    std::optional<LocalDate> day;
    if (end.day) {
        auto resolved = end_day_of(*end.day, start.date, context);
        if (!resolved) return std::move(resolved).error();
        day = *resolved;
    }
    if (!day && end.next_day) {
        auto next = add_days(start.date, 1);
        if (!next) return std::move(next).error();
        day = *next;
    }
    if (!day) return std::optional<LocalDateTime>{};
    ClockHour hour = clock_hour(clock);
    // 밤 11시~익일 6시: from the evening, an unsaid half on the next day is the morning's.
    if (!end.day && start.time.hour >= evening_hour && is_plain(clock)) {
        hour.hour = static_cast<uint8_t>(clock.hour % 12);
    }
    if (hour.next_day) {
        auto next = add_days(*day, 1);
        if (!next) return std::move(next).error();
        day = *next;
    }
    auto end_time = at(*day, hour.hour, clock.minute);
    if (!end_time) return std::move(end_time).error();
    return std::optional(*end_time);
}

// The end clock on the start's day, moved a day when it would not be after the start.
Result<LocalDateTime> end_on_start_day(const ClockTime& clock, const LocalDateTime& start,
                                       std::vector<Assumption>& assumptions) {
    const ClockHour hour = clock_hour(clock);
    if (is_plain(clock)) {
        // An unsaid half takes the first reading after the start: 10시부터 2시까지 ends at 14:00.
        // The guess is the end's own and is not told.
        const auto e = static_cast<uint8_t>(clock.hour % 12);
        for (const uint8_t h : {e, static_cast<uint8_t>(e + 12)}) {
            if (LocalTime{h, clock.minute} > start.time) return at(start.date, h, clock.minute);
        }
        auto next = add_days(start.date, 1);
        if (!next) return std::move(next).error();
        // 밤 11~1시: past midnight, the first such hour of the next day.
        if (clock.after_shared_start) return at(*next, e, clock.minute);
        assumptions.push_back(Assumption::endBeforeStartFixed);
        // 밤 10시부터 2시까지: from the evening, the end is the next morning's.
        const bool from_evening = start.time.hour >= evening_hour;
        return at(*next, from_evening ? e : hour.hour, clock.minute);
    }
    LocalDate day = start.date;
    if (hour.next_day) {
        auto next = add_days(day, 1);
        if (!next) return std::move(next).error();
        day = *next;
    }
    auto end = at(day, hour.hour, clock.minute);
    if (!end) return end;
    if (*end > start) return end;
    // 저녁 7:30~10:00: a two-digit end before an afternoon start is that evening's.
    if (written_in_two_digits(clock) && start.time.hour >= 12 && !hour.next_day) {
        auto evening = at(day, static_cast<uint8_t>(clock.hour + 12), clock.minute);
        if (!evening) return evening;
        if (*evening > start) return evening;
    }
    auto next = add_days(day, 1);
    if (!next) return std::move(next).error();
    assumptions.push_back(Assumption::endBeforeStartFixed);
    return LocalDateTime{*next, end->time};
}

// The last day of an all-day span to the end side's day, or nothing when it names none.
Result<std::optional<LocalDate>> span_end_day(const DaySlot& slot, const LocalDate& start,
                                              const DateContext& context) {
    if (const auto* day = std::get_if<MonthDay>(&slot); day && day->year) {
        std::vector<Assumption> unused;  // 2028년 3월 5일 names its own year
        auto resolved = resolve_month_day(*day, context, unused);
        if (!resolved) return std::move(resolved).error();
        return resolved->date;
    }
    if (const auto* day = std::get_if<MonthDay>(&slot)) {
        if (day->month == scan::MonthDay::month_not_said) {
            // 3월 5일부터 7일까지 ends on 7 March, whatever today is.
            return valid_date(start.year, start.month, day->day);
        }
        const auto candidate = valid_date(start.year, day->month, day->day);
        if (!candidate) return std::optional<LocalDate>{};
        return month_day_on_or_after(start, day->month, day->day, *candidate);
    }
    return end_day_of(slot, start, context);
}

}  // namespace

// The last day of a span of weekdays, or nothing when the start names none: a week word's
// weekdays (다음 주 월수금 runs from its first to its last, counted from the week start), or
// bare weekdays that follow each other (목금, 월화수 run from the first to the last).
std::optional<Weekday> last_of_weekday_span(const DaySlot& slot, const DateContext& context) {
    if (const auto* week = std::get_if<WeekOffset>(&slot)) {
        const uint8_t days = week->weekdays.value_or(0) & all_weekdays;
        if (std::popcount(days) < 2) return std::nullopt;
        for (int back = 1; back <= 7; ++back) {
            const auto weekday =
                static_cast<Weekday>((static_cast<int>(context.week_start) + 7 - back) % 7);
            if (in_set(days, weekday)) return weekday;
        }
        return std::nullopt;
    }
    const auto* bare = std::get_if<Weekdays>(&slot);
    if (!bare) return std::nullopt;
    const uint8_t days = bare->days & all_weekdays;
    const auto run = static_cast<uint8_t>(days >> std::countr_zero(days));
    const bool in_a_row = days != 0 && (run & (run + 1)) == 0;
    if (std::popcount(days) < 2 || !in_a_row) return std::nullopt;
    return static_cast<Weekday>(std::bit_width(days) - 1);
}

Result<std::optional<LocalDate>> span_last_day(const DaySlot& slot, const LocalDate& start,
                                               const DateContext& context) {
    return span_end_day(slot, start, context);
}

Result<FinishedTiming> end_by_duration(const LocalDateTime& start, std::optional<uint32_t> duration,
                                       const DateContext& context,
                                       std::vector<Assumption>& assumptions) {
    const bool said = duration && *duration > 0;
    auto end = add_minutes(start, said ? *duration : context.default_duration_minutes);
    if (!end) return std::move(end).error();
    if (!said) assumptions.push_back(Assumption::defaultDuration);
    return FinishedTiming{EventTiming{EventTiming::Timed{start, *end}}, said};
}

Result<FinishedTiming> finish_timed(const LocalDateTime& start, const DateSlots& slots,
                                    const DateContext& context,
                                    std::vector<Assumption>& assumptions) {
    const ClockTime* clock = slots.end ? std::get_if<ClockTime>(&slots.end->time) : nullptr;
    if (!clock) return end_by_duration(start, slots.duration, context, assumptions);

    auto said = end_on_said_day(*slots.end, *clock, start, context);
    if (!said) return std::move(said).error();
    if (*said) return FinishedTiming{EventTiming{EventTiming::Timed{start, **said}}, true};
    auto end = end_on_start_day(*clock, start, assumptions);
    if (!end) return std::move(end).error();
    return FinishedTiming{EventTiming{EventTiming::Timed{start, *end}}, true};
}

Result<FinishedTiming> finish_all_day(const LocalDate& start, const DateSlots& slots,
                                      const DateContext& context) {
    const auto single = [&]() -> Result<FinishedTiming> {
        auto end = add_days(start, 1);
        if (!end) return std::move(end).error();
        return FinishedTiming{EventTiming{EventTiming::AllDay{start, *end}}, false};
    };
    const auto through = [&](const LocalDate& last) -> Result<FinishedTiming> {
        auto end = add_days(last, 1);
        if (!end) return std::move(end).error();
        return FinishedTiming{EventTiming{EventTiming::AllDay{start, *end}}, true};
    };

    const bool end_has_time = slots.end && !std::holds_alternative<std::monostate>(slots.end->time);
    const auto last_weekday = slots.start.day && !end_has_time
                                  ? last_of_weekday_span(*slots.start.day, context)
                                  : std::nullopt;
    if (last_weekday) {
        auto last_day = next_weekday_on_or_after(start, *last_weekday);
        if (!last_day) return std::move(last_day).error();
        return through(*last_day);
    }

    // 주말 is its Saturday and Sunday; 4일간 runs its days from the start.
    if (!slots.end && slots.start.day && std::holds_alternative<Weekend>(*slots.start.day)) {
        auto sunday = add_days(start, 1);
        if (!sunday) return std::move(sunday).error();
        return through(*sunday);
    }
    if (!slots.end && slots.duration && *slots.duration >= minutes_per_day &&
        *slots.duration % minutes_per_day == 0) {
        auto last = add_days(start, static_cast<int32_t>(*slots.duration / minutes_per_day) - 1);
        if (!last) return std::move(last).error();
        return through(*last);
    }

    // Any other time or duration said with an all-day reading is ignored.
    if (slots.end && slots.end->day) {
        auto last = span_end_day(*slots.end->day, start, context);
        if (!last) return std::move(last).error();
        if (*last && **last >= start) return through(**last);
    }
    return single();
}

}  // namespace core::date
