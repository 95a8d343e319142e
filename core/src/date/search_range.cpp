#include "date/search_range.h"

#include "date/date.h"
#include "date/span.h"

namespace core::date {
namespace {

// Whole days, the end exclusive.
struct Days {
    LocalDate start;
    LocalDate end;
};

template <class... Ts>
struct overloaded : Ts... {
    using Ts::operator()...;
};
// Spelt out for compilers without aggregate deduction (clang 14, the fuzz build).
template <class... Ts>
overloaded(Ts...) -> overloaded<Ts...>;

Result<Days> days_from(const LocalDate& start, int32_t count) {
    auto end = add_days(start, count);
    if (!end) return std::move(end).error();
    return Days{start, *end};
}

Result<Days> month_from(const LocalDate& first) {
    auto end = add_months(first, 1);
    if (!end) return std::move(end).error();
    return Days{first, *end};
}

// Of the guesses a single day makes, a search tells only those about which week is meant.
void copy_week_guesses(const std::vector<Assumption>& from, std::vector<Assumption>& to) {
    for (const Assumption a : from) {
        if (a == Assumption::ambiguousWeek || a == Assumption::sameWeekdayNextWeek) {
            to.push_back(a);
        }
    }
}

using OptionalDays = Result<std::optional<Days>>;

OptionalDays some_days(Result<Days> days) {
    if (!days) return std::move(days).error();
    return std::optional(*days);
}

// A lone week word: its seven days; 다음 주 said on a Sunday is ambiguous.
OptionalDays week_range(const WeekOffset& slot, const DateContext& context,
                        std::vector<Assumption>& assumptions) {
    const LocalDate today = context.now.date;
    auto weekday = weekday_of(today);
    if (!weekday) return std::move(weekday).error();
    auto week = start_of_week(today, context.week_start);
    if (!week) return std::move(week).error();
    auto first = add_days_wide(*week, int64_t{slot.weeks} * 7);
    if (!first) return std::move(first).error();
    if (slot.weeks == 1 && *weekday == Weekday::sunday) {
        assumptions.push_back(Assumption::ambiguousWeek);
    }
    return some_days(days_from(*first, 7));
}

// An ordinal week: its exact day, its week, or, when the month has none, the whole month.
OptionalDays ordinal_range(const OrdinalWeek& slot, const DateContext& context,
                           std::vector<Assumption>& assumptions) {
    auto place = place_ordinal_week(slot, context, assumptions);
    if (!place) return std::move(place).error();
    switch (place->kind) {
        case OrdinalPlace::Kind::exact_day:
            return some_days(days_from(place->date, 1));
        case OrdinalPlace::Kind::week:
            return some_days(days_from(place->date, 7));
        case OrdinalPlace::Kind::month_fallback:
            break;
    }
    assumptions.push_back(Assumption::vagueDate);
    return some_days(month_from(place->date));
}

// A stated year alone (내년, 2028년): the whole year.
OptionalDays year_range(const Year& slot, const LocalDate& today) {
    auto year = year_of(slot, today);
    if (!year) return std::move(year).error();
    const LocalDate first{*year, 1, 1};
    auto end = add_months(first, 12);
    if (!end) return std::move(end).error();
    return std::optional(Days{first, *end});
}

// The range of one day word; nothing for a month or day that names no real date. A single
// day tells only its guesses about which week is meant; a month in a past year nothing.
OptionalDays range_of(const DaySlot& slot, const DateContext& context,
                      std::vector<Assumption>& assumptions) {
    std::vector<Assumption> scratch;
    const auto first_day = [&]() -> Result<std::optional<LocalDate>> {
        return parse_date_clause(slot, context, scratch);
    };
    const auto one_day = [&]() -> OptionalDays {
        auto date = first_day();
        if (!date) return std::move(date).error();
        copy_week_guesses(scratch, assumptions);
        if (!*date) return std::optional<Days>{};
        // 「토일」, 「목금」: weekdays in a row are every one of their days.
        if (const auto last = last_of_weekday_span(slot, context)) {
            auto day = next_weekday_on_or_after(**date, *last);
            if (!day) return std::move(day).error();
            auto end = add_days(*day, 1);
            if (!end) return std::move(end).error();
            return std::optional(Days{**date, *end});
        }
        return some_days(days_from(**date, 1));
    };
    const auto month_of = [&]() -> OptionalDays {
        auto first = first_day();
        if (!first) return std::move(first).error();
        if (!*first) return std::optional<Days>{};
        return some_days(month_from(**first));
    };
    return std::visit(
        overloaded{
            [&](const WeekOffset& s) -> OptionalDays {
                return s.weekdays ? one_day() : week_range(s, context, assumptions);
            },
            [&](const Weekend& s) -> OptionalDays {
                auto saturday = weekend_start(s, context.now.date);
                if (!saturday) return std::move(saturday).error();
                return some_days(days_from(*saturday, 2));
            },
            [&](const MonthOffset&) -> OptionalDays { return month_of(); },
            [&](const Month&) -> OptionalDays { return month_of(); },
            [&](const OrdinalWeek& s) -> OptionalDays {
                return ordinal_range(s, context, assumptions);
            },
            [&](const Year& s) -> OptionalDays { return year_range(s, context.now.date); },
            [&](const auto&) -> OptionalDays { return one_day(); },
        },
        slot);
}

Result<Days> day_range(const DaySlot& slot, const DateContext& context,
                       std::vector<Assumption>& assumptions) {
    auto range = range_of(slot, context, assumptions);
    if (!range) return std::move(range).error();
    if (!*range) return invalid_date_time(std::holds_alternative<Month>(slot) ? "달" : "날짜");
    return **range;
}

// Whether a month day names a real date at all (2월 30일 does not).
Result<bool> names_real_date(const MonthDay& slot, const DateContext& context) {
    std::vector<Assumption> scratch;
    auto day = resolve_month_day(slot, context, scratch);
    if (!day) return std::move(day).error();
    return day->date.has_value();
}

// For a start that was moved past the end (11월부터 12월까지 read in December), the start
// as it would be in this year or this month.
Result<std::optional<Days>> unmoved_start(const DaySlot& slot, const DateContext& context) {
    const LocalDate today = context.now.date;
    if (const auto* month = std::get_if<Month>(&slot)) {
        if (month->year || month->month < 1 || month->month > 12 || month->month >= today.month) {
            return std::optional<Days>{};
        }
        auto days = month_from({today.year, month->month, 1});
        if (!days) return std::move(days).error();
        return std::optional(*days);
    }
    if (const auto* day = std::get_if<MonthDay>(&slot)) {
        std::vector<Assumption> scratch;
        auto resolved = resolve_month_day(*day, context, scratch);
        if (!resolved) return std::move(resolved).error();
        if (!resolved->unmoved) return std::optional<Days>{};
        auto days = days_from(*resolved->unmoved, 1);
        if (!days) return std::move(days).error();
        return std::optional(*days);
    }
    return std::optional<Days>{};
}

DateRange to_range(const Days& days) { return {{days.start, {0, 0}}, {days.end, {0, 0}}}; }

// The day word that ends a range: the end side's day, or a month said with 까지 (12월부터
// 3월까지); none when it names no real date.
Result<std::optional<DaySlot>> end_slot_of(const DateSlots& slots, const DateContext& context) {
    std::optional<DaySlot> end_slot;
    if (slots.end && slots.end->day) {
        end_slot = *slots.end->day;
    } else if (slots.range_end_month) {
        end_slot = Month{*slots.range_end_month, std::nullopt};
    }
    if (end_slot) {
        if (const auto* day = std::get_if<MonthDay>(&*end_slot)) {
            auto real = names_real_date(*day, context);
            if (!real) return std::move(real).error();
            if (!*real) end_slot.reset();
        }
    }
    return end_slot;
}

// 월요일부터 수요일까지: a weekday at the end is the first such day on or after the start.
Result<Days> weekday_after(const Weekdays& end, const Days& start) {
    auto day = next_weekday_on_or_after(start.start, first_weekday_of(end.days, Weekday::monday));
    if (!day) return std::move(day).error();
    return days_from(*day, 1);
}

}  // namespace

Result<std::optional<DateRange>> search_date_range(std::span<const scan::Piece> pieces,
                                                   const DateContext& context,
                                                   std::vector<Assumption>& assumptions) {
    const DateSlots slots = collect_date_slots(pieces);
    if (!slots.start.day) return std::optional<DateRange>{};
    const DaySlot& start_slot = *slots.start.day;
    if (const auto* day = std::get_if<MonthDay>(&start_slot)) {
        auto real = names_real_date(*day, context);
        if (!real) return std::move(real).error();
        if (!*real) return std::optional<DateRange>{};
    }

    auto end_slot = end_slot_of(slots, context);
    if (!end_slot) return std::move(end_slot).error();
    if (!*end_slot) {
        auto range = day_range(start_slot, context, assumptions);
        if (!range) return std::move(range).error();
        return std::optional(to_range(*range));
    }

    // The end is read on its own, from today, before the start; a weekday from the start.
    const auto* end_weekdays = std::get_if<Weekdays>(&**end_slot);
    Result<Days> end = Days{};
    if (!end_weekdays) end = day_range(**end_slot, context, assumptions);
    if (!end) return std::move(end).error();
    auto start = day_range(start_slot, context, assumptions);
    if (!start) return std::move(start).error();
    if (end_weekdays) end = weekday_after(*end_weekdays, *start);
    if (!end) return std::move(end).error();
    Days from = *start;
    if (end->start < start->start) {
        auto unmoved = unmoved_start(start_slot, context);
        if (!unmoved) return std::move(unmoved).error();
        if (*unmoved) from = **unmoved;
    }
    // The end's last day must not lie before the start.
    if (end->end > from.start) return std::optional(to_range(Days{from.start, end->end}));
    return std::optional(to_range(from));
}

}  // namespace core::date
