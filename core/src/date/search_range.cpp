#include "date/search_range.h"

#include "date/date.h"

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

LocalDate first_of_month(const LocalDate& date) { return {date.year, date.month, 1}; }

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

// The range of one day word; nothing for a month or day that names no real date.
Result<std::optional<Days>> range_of(const DaySlot& slot, const DateContext& context,
                                     std::vector<Assumption>& assumptions) {
    const LocalDate today = context.now.date;
    using R = Result<std::optional<Days>>;
    const auto some = [](Result<Days> days) -> R {
        if (!days) return std::move(days).error();
        return std::optional(*days);
    };
    const auto one_day = [&](const DaySlot& day) -> R {
        std::vector<Assumption> scratch;
        auto date = parse_date_clause(day, context, scratch);
        if (!date) return std::move(date).error();
        copy_week_guesses(scratch, assumptions);
        if (!*date) return std::optional<Days>{};
        return some(days_from(**date, 1));
    };
    return std::visit(overloaded{
                          [&](const WeekOffset& s) -> R {
                              if (s.weekdays) return one_day(slot);
                              auto weekday = weekday_of(today);
                              if (!weekday) return std::move(weekday).error();
                              auto week = start_of_week(today, context.week_start);
                              if (!week) return std::move(week).error();
                              auto first = add_days_wide(*week, int64_t{s.weeks} * 7);
                              if (!first) return std::move(first).error();
                              if (s.weeks == 1 && *weekday == Weekday::sunday) {
                                  assumptions.push_back(Assumption::ambiguousWeek);
                              }
                              return some(days_from(*first, 7));
                          },
                          [&](const Weekend&) -> R {
                              auto saturday = weekend_saturday(today);
                              if (!saturday) return std::move(saturday).error();
                              return some(days_from(*saturday, 2));
                          },
                          [&](const MonthOffset& s) -> R {
                              auto first = add_months(first_of_month(today), s.months);
                              if (!first) return std::move(first).error();
                              return some(month_from(*first));
                          },
                          [&](const Month& s) -> R {
                              if (s.month < 1 || s.month > 12) return std::optional<Days>{};
                              LocalDate first{today.year, s.month, 1};
                              if (s.month < today.month) {
                                  auto next = add_months(first, 12);
                                  if (!next) return std::move(next).error();
                                  first = *next;
                              }
                              return some(month_from(first));
                          },
                          [&](const OrdinalWeek& s) -> R {
                              auto place = place_ordinal_week(s, context, assumptions);
                              if (!place) return std::move(place).error();
                              switch (place->kind) {
                                  case OrdinalPlace::Kind::exact_day:
                                      return some(days_from(place->date, 1));
                                  case OrdinalPlace::Kind::week:
                                      return some(days_from(place->date, 7));
                                  case OrdinalPlace::Kind::month_fallback:
                                      break;
                              }
                              assumptions.push_back(Assumption::vagueDate);
                              return some(month_from(place->date));
                          },
                          [&](const auto&) -> R { return one_day(slot); },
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
        if (month->month < 1 || month->month > 12 || month->month >= today.month) {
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

    std::optional<DaySlot> end_slot;
    if (slots.end && slots.end->day) {
        end_slot = *slots.end->day;
    } else if (slots.range_end_month) {
        end_slot = Month{*slots.range_end_month};  // 12월부터 3월까지
    }
    if (end_slot) {
        if (const auto* day = std::get_if<MonthDay>(&*end_slot)) {
            auto real = names_real_date(*day, context);
            if (!real) return std::move(real).error();
            if (!*real) end_slot.reset();
        }
    }
    if (!end_slot) {
        auto range = day_range(start_slot, context, assumptions);
        if (!range) return std::move(range).error();
        return std::optional(to_range(*range));
    }

    auto end = day_range(*end_slot, context, assumptions);
    if (!end) return std::move(end).error();
    auto start = day_range(start_slot, context, assumptions);
    if (!start) return std::move(start).error();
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
