#include "date/recurrence.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "date/clock.h"
#include "date/date.h"
#include "date/span.h"

namespace core::date {
namespace {

constexpr uint8_t all_weekdays = 0x7F;
// A weekly first occurrence is looked for at most this many days after the anchor.
constexpr int weekly_look_ahead_days = 13;
// Months searched for a month day or an ordinal weekday: every day 1..31 and every fifth
// weekday occurs within a year.
constexpr int months_searched = 13;

bool in_set(uint8_t days, Weekday weekday) {
    return (days >> static_cast<unsigned>(weekday) & 1u) != 0;
}

LocalDate first_of_month(const LocalDate& date) { return {date.year, date.month, 1}; }

// Day `day` of a month (-1: its last day); nothing when the month lacks it or the year is
// not a valid one.
std::optional<LocalDate> day_of_month(int64_t year, uint8_t month, int32_t day) {
    if (year < min_year || year > max_year) return std::nullopt;
    const auto y = static_cast<int32_t>(year);
    if (day == -1) {
        const uint8_t last = days_in_month(y, month);
        if (last == 0) return std::nullopt;
        return LocalDate{y, month, last};
    }
    if (day < 1 || day > 31) return std::nullopt;
    return valid_date(y, month, static_cast<uint8_t>(day));
}

using Counts = std::function<bool(const LocalDate&)>;

Result<std::optional<LocalDate>> first_daily(const LocalDate& anchor, const Counts& counts) {
    if (counts(anchor)) return std::optional(anchor);
    auto next = add_days(anchor, 1);
    if (!next) return std::move(next).error();
    return std::optional(*next);
}

Result<std::optional<LocalDate>> first_weekly(const LocalDate& anchor, uint8_t weekdays,
                                              const Counts& counts) {
    for (int k = 0; k <= weekly_look_ahead_days; ++k) {
        auto day = add_days(anchor, k);
        if (!day) return std::move(day).error();
        auto weekday = weekday_of(*day);
        if (!weekday) return std::move(weekday).error();
        if ((weekdays == 0 || in_set(weekdays, *weekday)) && counts(*day)) {
            return std::optional(*day);
        }
    }
    return std::optional<LocalDate>{};
}

Result<std::optional<LocalDate>> first_monthly(const LocalDate& anchor, int32_t month_day,
                                               const Counts& counts) {
    const LocalDate first = first_of_month(anchor);
    for (int k = 0; k < months_searched; ++k) {
        auto month = add_months(first, k);
        if (!month) return std::move(month).error();
        const auto day = day_of_month(month->year, month->month, month_day);
        if (day && counts(*day)) return day;
    }
    return std::optional<LocalDate>{};  // a day no month has (40일)
}

std::optional<LocalDate> first_yearly(const LocalDate& anchor, uint8_t month, int32_t month_day,
                                      const Counts& counts) {
    const auto day = day_of_month(anchor.year, month, month_day);
    if (!day) return std::nullopt;  // 매년 2월 29일 in a common year
    if (counts(*day)) return day;
    return day_of_month(int64_t{anchor.year} + 1, month, month_day);
}

// A rule by ordinal weekday that is declined: the n-th weekday of the anchor's month, or of
// the first later month that has one that counts.
Result<std::optional<LocalDate>> first_ordinal_weekday(const LocalDate& anchor, uint8_t ordinal,
                                                       uint8_t weekdays, const Counts& counts) {
    const bool last = ordinal == scan::Ordinal::last;
    if (!last && (ordinal < 1 || ordinal > 5)) return std::optional<LocalDate>{};
    const auto n = static_cast<int8_t>(last ? -1 : ordinal);
    const Weekday weekday = first_weekday_of(weekdays, Weekday::monday);
    const LocalDate first = first_of_month(anchor);
    for (int k = 0; k < months_searched; ++k) {
        auto month = add_months(first, k);
        if (!month) return std::move(month).error();
        // The month is valid, so a failure only says it has no such weekday.
        auto day = nth_weekday_of_month(month->year, month->month, n, weekday);
        if (day && counts(*day)) return std::optional(*day);
    }
    return std::optional<LocalDate>{};
}

// The last day a day word with 까지 names: the end of a month or week word (다음 달까지, 다음
// 주까지) or of a year, else the day it names. Its guesses are not told.
Result<std::optional<LocalDate>> last_day_named(const DaySlot& slot, const DateContext& context) {
    const LocalDate today = context.now.date;
    if (const auto* month = std::get_if<MonthOffset>(&slot)) {
        auto first = add_months(first_of_month(today), month->months);
        if (!first) return std::move(first).error();
        return std::optional(
            LocalDate{first->year, first->month, days_in_month(first->year, first->month)});
    }
    if (const auto* week = std::get_if<WeekOffset>(&slot); week && !week->weekdays) {
        auto first = start_of_week(today, context.week_start);
        if (!first) return std::move(first).error();
        auto last = add_days_wide(*first, int64_t{week->weeks} * 7 + 6);
        if (!last) return std::move(last).error();
        return std::optional(*last);
    }
    std::vector<Assumption> unused;
    if (const auto* year = std::get_if<Year>(&slot)) {
        auto value = year_of(*year, today);
        if (!value) return std::move(value).error();
        return std::optional(LocalDate{*value, 12, 31});
    }
    return parse_date_clause(slot, context, unused);
}

// The rule's last day: an until month day as a month day is resolved (without telling its
// guesses), the last day of an until month, or the last day another day word names.
Result<std::optional<LocalDate>> end_date_of(const Until& until, const DateContext& context) {
    if (const auto* day = std::get_if<UntilDay>(&until)) return last_day_named(day->day, context);
    if (const auto* date = std::get_if<UntilDate>(&until)) return std::optional(date->day);
    if (const auto* day = std::get_if<UntilMonthDay>(&until)) {
        std::vector<Assumption> unused;
        auto resolved = resolve_month_day(
            MonthDay{day->month, day->day, std::nullopt, std::nullopt, std::nullopt}, context,
            unused);
        if (!resolved) return std::move(resolved).error();
        return resolved->date;
    }
    if (const auto* month = std::get_if<UntilMonth>(&until)) {
        const LocalDate today = context.now.date;
        const int64_t year = int64_t{today.year} + (month->month < today.month ? 1 : 0);
        const auto last = day_of_month(year, month->month, -1);
        if (!last) return invalid_date_time("반복 끝");
        return last;
    }
    return std::optional<LocalDate>{};
}

// The first day a start bound names (4월부터: 1 April; 다음 주부터: next week's first day);
// its guesses are told like those of any day word.
Result<std::optional<LocalDate>> start_of_bound(const DaySlot& slot, const DateContext& context,
                                                std::vector<Assumption>& assumptions) {
    const auto* week = std::get_if<WeekOffset>(&slot);
    if (!week || week->weekdays) return parse_date_clause(slot, context, assumptions);
    auto first = start_of_week(context.now.date, context.week_start);
    if (!first) return std::move(first).error();
    auto moved = add_days_wide(*first, int64_t{week->weeks} * 7);
    if (!moved) return std::move(moved).error();
    return std::optional(*moved);
}

// Today, or the fixed date; a start bound to come moves it there.
Result<LocalDate> anchor_of(const DateSlots& slots, const DateContext& context,
                            std::vector<Assumption>& assumptions) {
    if (context.fixed_date) return *context.fixed_date;
    const LocalDate today = context.now.date;
    if (!slots.recurrence_from) return today;
    auto bound = start_of_bound(*slots.recurrence_from, context, assumptions);
    if (!bound) return std::move(bound).error();
    return *bound && **bound > today ? **bound : today;
}

// A monthly rule on the n-th (or last) weekday of each month.
bool by_position(const DateSlots& slots) {
    return slots.ordinal && (slots.weekdays & all_weekdays) != 0 &&
           slots.unit == RecurrenceFrequency::monthly;
}

Result<Recurrence> build_rule(const DateSlots& slots, const LocalDate& anchor,
                              const DateContext& context) {
    Recurrence rule;
    rule.frequency = slots.unit.value_or(RecurrenceFrequency::daily);
    rule.interval = std::max<uint32_t>(slots.interval, 1);
    if (rule.frequency == RecurrenceFrequency::weekly) {
        for (int k = 0; k < 7; ++k) {
            const auto weekday = static_cast<Weekday>(k);
            if (in_set(slots.weekdays, weekday)) rule.byWeekday.push_back({weekday, std::nullopt});
        }
    }
    if (rule.frequency == RecurrenceFrequency::monthly && by_position(slots)) {
        // 매달 셋째 주 목요일: the weekday with its place in the month, -1 for the last.
        const int32_t place = *slots.ordinal == scan::Ordinal::last ? -1 : *slots.ordinal;
        for (int k = 0; k < 7; ++k) {
            const auto weekday = static_cast<Weekday>(k);
            if (in_set(slots.weekdays, weekday)) rule.byWeekday.push_back({weekday, place});
        }
    } else if (rule.frequency == RecurrenceFrequency::monthly) {
        rule.byMonthDay.push_back(slots.month_day.value_or(anchor.day));
    }
    auto end = end_date_of(slots.until, context);
    if (!end) return std::move(end).error();
    rule.endDate = *end;
    rule.count = slots.count;
    return rule;
}

// The first day of the rule that counts, by its frequency.
Result<std::optional<LocalDate>> first_occurrence(const DateSlots& slots, const LocalDate& anchor,
                                                  const Counts& counts) {
    switch (slots.unit.value_or(RecurrenceFrequency::daily)) {
        case RecurrenceFrequency::daily:
            return first_daily(anchor, counts);
        case RecurrenceFrequency::weekly:
            return first_weekly(anchor, slots.weekdays & all_weekdays, counts);
        case RecurrenceFrequency::monthly:
            return first_monthly(anchor, slots.month_day.value_or(anchor.day), counts);
        case RecurrenceFrequency::yearly:
            return first_yearly(anchor, slots.month.value_or(anchor.month),
                                slots.month_day.value_or(anchor.day), counts);
    }
    return std::optional<LocalDate>{};  // not reached: the switch names every frequency
}

// The reading with the timing of its first occurrence: all day without a start time;
// otherwise timed, ended like a single event by the end clock (매주 목요일 2시부터 4시까지
// ends each time at 4), else by the duration. The first occurrence is already one that
// counts: no flip, no roll. A day on the end side is not used.
Result<DateReading> with_first_timing(DateReading reading, const LocalDate& first,
                                      const std::optional<StartTime>& time, DateSlots slots,
                                      const DateContext& context,
                                      std::vector<Assumption>& assumptions) {
    if (!time) {
        auto end = add_days(first, 1);
        if (!end) return std::move(end).error();
        reading.timing = EventTiming{EventTiming::AllDay{first, *end}};
        return reading;
    }
    auto start = place_start(*time, first, context, false, assumptions);
    if (!start) return std::move(start).error();
    if (slots.end) slots.end->day.reset();
    auto finished = finish_timed(*start, slots, context, assumptions);
    if (!finished) return std::move(finished).error();
    reading.timing = std::move(finished->timing);
    reading.time_specified = true;
    reading.duration_specified = finished->duration_specified;
    return reading;
}

}  // namespace

Result<DateReading> parse_recurrence(const DateSlots& slots, const DateContext& context,
                                     std::vector<Assumption>& assumptions) {
    auto anchored = anchor_of(slots, context, assumptions);
    if (!anchored) return std::move(anchored).error();
    const LocalDate anchor = *anchored;
    const bool start_has_time = !std::holds_alternative<std::monostate>(slots.start.time);
    std::optional<StartTime> time;
    if (start_has_time) time = read_start_time(slots.start.time, assumptions);

    const uint8_t weekdays = slots.weekdays & all_weekdays;
    const bool positioned = by_position(slots);
    const bool declined = slots.ordinal && weekdays != 0 && !positioned;
    if (declined) {
        assumptions.push_back(Assumption::unsupportedRecurrence);
    } else if (slots.ordinal && weekdays == 0) {
        assumptions.push_back(Assumption::vagueDate);
    }

    // The anchor itself counts unless its start has already passed. The start is compared
    // as a date-time, so that a fixed date to come keeps its own day and 매일 밤 1시 is
    // tonight's 1 o'clock.
    const Counts counts = [&](const LocalDate& day) {
        if (day != anchor) return day > anchor;
        if (!time) return true;
        const int64_t start_day = days_from_civil(anchor) + (time->next_day ? 1 : 0);
        const int64_t now_day = days_from_civil(context.now.date);
        if (start_day != now_day) return start_day > now_day;
        return LocalTime{time->hour, time->minute} >= context.now.time;
    };

    DateReading reading;
    if (!declined) {
        auto rule = build_rule(slots, anchor, context);
        if (!rule) return std::move(rule).error();
        reading.recurrence = std::move(*rule);
    }

    const RecurrenceFrequency frequency = slots.unit.value_or(RecurrenceFrequency::daily);
    const bool says_when =
        start_has_time || slots.start.day || slots.recurrence_from ||
        (slots.end && (slots.end->day || !std::holds_alternative<std::monostate>(slots.end->time)));
    // 3일마다 alone has a rule but no first day.
    if (!declined && frequency == RecurrenceFrequency::daily && slots.interval >= 2 && !says_when) {
        return reading;
    }

    auto first = declined || positioned
                     ? first_ordinal_weekday(anchor, *slots.ordinal, weekdays, counts)
                     : first_occurrence(slots, anchor, counts);
    if (!first) return std::move(first).error();
    if (!*first) return reading;
    return with_first_timing(std::move(reading), **first, time, slots, context, assumptions);
}

}  // namespace core::date
