#include "date/expression.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

#include "date/clock.h"
#include "date/date.h"
#include "date/recurrence.h"
#include "date/span.h"

namespace core::date {
namespace {

constexpr uint8_t all_weekdays = 0x7F;
constexpr uint8_t monday_to_friday = 0x1F;
// A month day found by its weekday lies at most this many days from today.
constexpr int64_t weekday_check_window_days = 183;

template <class... Ts>
struct overloaded : Ts... {
    using Ts::operator()...;
};
// Spelt out for compilers without aggregate deduction (clang 14, the fuzz build).
template <class... Ts>
overloaded(Ts...) -> overloaded<Ts...>;

template <class... Ts>
bool holds_any(const scan::PieceKind& kind) {
    return (std::holds_alternative<Ts>(kind) || ...);
}

template <class... Ts>
bool holds_any_slot(const DaySlot& slot) {
    return (std::holds_alternative<Ts>(slot) || ...);
}

bool in_set(uint8_t days, Weekday weekday) {
    return (days >> static_cast<unsigned>(weekday) & 1u) != 0;
}

LocalDate first_of_month(const LocalDate& date) { return {date.year, date.month, 1}; }

LocalDate last_of_month(const LocalDate& date) {
    return {date.year, date.month, days_in_month(date.year, date.month)};
}

// A date of a year that may lie outside int32_t; no date when it does not exist there.
std::optional<LocalDate> date_in_year(int64_t year, uint8_t month, uint8_t day) {
    if (year < min_year || year > max_year) return std::nullopt;
    return valid_date(static_cast<int32_t>(year), month, day);
}

Result<std::optional<LocalDate>> some(Result<LocalDate> date) {
    if (!date) return std::move(date).error();
    return std::optional<LocalDate>(*date);
}

// ---- Slot collection --------------------------------------------------------------------

class SlotCollector {
public:
    explicit SlotCollector(std::span<const scan::Piece> pieces, bool span_hours = true)
        : pieces_(pieces), span_hours_(span_hours) {
        const auto repeats = std::find_if(pieces.begin(), pieces.end(), [](const scan::Piece& p) {
            return is_repetition_word(p.kind);
        });
        slots_.recurring = repeats != pieces.end();
        const auto before = static_cast<std::size_t>(repeats - pieces.begin());
        if (slots_.recurring) bound_end_ = start_bound_end(pieces.first(before));
    }

    DateSlots run() && {
        if (bound_end_ != 0) {
            slots_.recurrence_from = SlotCollector(pieces_.first(bound_end_)).run().start.day;
        }
        for (index_ = 0; index_ < pieces_.size(); ++index_) {
            const scan::Piece& piece = pieces_[index_];
            if (is_passed_over(piece.kind)) continue;
            // The day words of the start bound are read above, and its 부터 or mark opens no
            // end.
            if (index_ < bound_end_ && is_day_word(piece.kind)) continue;
            if (index_ + 1 == bound_end_ && std::holds_alternative<scan::RangeMark>(piece.kind)) {
                continue;
            }
            if (takes_span_end(piece) || takes_late_span(piece)) continue;
            if (takes_late_start_bound(piece)) continue;
            if (takes_end_bound(piece)) continue;
            std::visit([this](const auto& kind) { take(kind); }, piece.kind);
            if (piece.particle == scan::Particle::from) open_end();
        }
        if (slots_.end && !slots_.end->day &&
            std::holds_alternative<std::monostate>(slots_.end->time)) {
            slots_.end.reset();
        }
        repeat_weekdays_with_hours();
        return std::move(slots_);
    }

private:
    static bool is_repetition_word(const scan::PieceKind& kind) {
        return holds_any<scan::Every, scan::EveryOtherWeek, scan::EveryWeekday, scan::EveryNDays,
                         scan::EveryNWeeks>(kind);
    }

    static bool is_day_word(const scan::PieceKind& kind) {
        return holds_any<scan::DayOffset, scan::WeekOffset, scan::Weekdays, scan::Weekend,
                         scan::MonthOffset, scan::MonthPart, scan::MonthDay, scan::Month,
                         scan::Year, scan::Ordinal>(kind);
    }

    // 「4월부터 매주 수요일」, 「다음 주부터 매일」: the first 부터 before the repetition word,
    // on a day word, bounds where the rule starts. Gives the number of pieces up to and with
    // it, or 0 when there is none.
    static std::size_t start_bound_end(std::span<const scan::Piece> before) {
        const auto from = std::find_if(before.begin(), before.end(), [](const scan::Piece& p) {
            return p.particle == scan::Particle::from;
        });
        if (from != before.end()) {
            return is_day_word(from->kind) ? static_cast<std::size_t>(from - before.begin()) + 1
                                           : 0;
        }
        // 「4/5~4/9 매일」: the first day of a span of dates, and its range mark; the last day
        // after the mark is the rule's last day.
        for (std::size_t k = 0; k + 2 < before.size(); ++k) {
            if (is_span_of_days(before.subspan(k))) return k + 2;
        }
        return 0;
    }

    // A date with its month, a range mark, a month day (「4/5~4/9」, 「3월 10일~14일」); days
    // without a month (매달 1일~5일), weekdays and months keep their readings on a repeat.
    static bool is_span_of_days(std::span<const scan::Piece> pieces) {
        const auto* first =
            pieces.empty() ? nullptr : std::get_if<scan::MonthDay>(&pieces.front().kind);
        return pieces.size() >= 3 && first != nullptr &&
               first->month != scan::MonthDay::month_not_said &&
               std::holds_alternative<scan::RangeMark>(pieces[1].kind) &&
               std::holds_alternative<scan::MonthDay>(pieces[2].kind);
    }

    // The day after the range mark of a span that bounds the rule: its last day. A month day
    // without its month is in the first day's.
    bool takes_span_end(const scan::Piece& piece) {
        if (bound_end_ == 0 || index_ != bound_end_ ||
            !std::holds_alternative<scan::MonthDay>(piece.kind) ||
            !std::holds_alternative<scan::RangeMark>(pieces_[index_ - 1].kind)) {
            return false;
        }
        auto day = SlotCollector(pieces_.subspan(index_, 1)).run().start.day;
        auto* month_day = day ? std::get_if<MonthDay>(&*day) : nullptr;
        const auto* first =
            slots_.recurrence_from ? std::get_if<MonthDay>(&*slots_.recurrence_from) : nullptr;
        if (month_day && first && month_day->month == scan::MonthDay::month_not_said) {
            month_day->month = first->month;
            month_day->months_offset = first->months_offset;
        }
        if (day) slots_.until = UntilDay{*day};
        return true;
    }

    // 「매일 밤 9시 4/5~4/9」: a span of days after the repetition word bounds the rule too.
    bool takes_late_span(const scan::Piece&) {
        if (!recurring() || slots_.recurrence_from || bound_end_ != 0 ||
            !is_span_of_days(pieces_.subspan(index_))) {
            return false;
        }
        slots_.recurrence_from = SlotCollector(pieces_.subspan(index_, 1)).run().start.day;
        bound_end_ = index_ + 2;
        index_ = bound_end_;
        takes_span_end(pieces_[index_]);
        return true;
    }

    // 「매주 목요일 5월부터」: a day word with 부터 after the repetition word is where the rule
    // starts, as it is before it; its 부터 opens no end either.
    bool takes_late_start_bound(const scan::Piece& piece) {
        if (!recurring() || slots_.recurrence_from || piece.particle != scan::Particle::from ||
            !is_day_word(piece.kind) || std::holds_alternative<scan::Ordinal>(piece.kind)) {
            return false;
        }
        slots_.recurrence_from = SlotCollector(pieces_.subspan(index_, 1)).run().start.day;
        return true;
    }

    // 「화목 9시-10시 필라테스」: two or more weekdays with a clock range and no other day are
    // the days of a weekly rule.
    void repeat_weekdays_with_hours() {
        const auto* weekdays =
            slots_.start.day ? std::get_if<Weekdays>(&*slots_.start.day) : nullptr;
        if (recurring() || !weekdays || weekdays->past ||
            std::popcount(static_cast<unsigned>(weekdays->days & all_weekdays)) < 2) {
            return;
        }
        const bool clock_range = std::holds_alternative<ClockTime>(slots_.start.time) &&
                                 slots_.end && !slots_.end->day &&
                                 std::holds_alternative<ClockTime>(slots_.end->time);
        if (!clock_range) return;
        slots_.recurring = true;
        slots_.unit = RecurrenceFrequency::weekly;
        slots_.weekdays = static_cast<uint8_t>(weekdays->days & all_weekdays);
        slots_.start.day.reset();
    }

    // 「매주 화목 6월 말까지」, 「말일까지」, 「다음 달까지」: a day word with 까지 on a repeat is
    // the rule's last day. Month days and months keep their own readings below.
    bool takes_end_bound(const scan::Piece& piece) {
        if (!recurring() || piece.particle != scan::Particle::until) return false;
        if (!holds_any<scan::DayOffset, scan::WeekOffset, scan::Weekdays, scan::MonthOffset,
                       scan::MonthPart, scan::Year, scan::LastDay>(piece.kind)) {
            return false;
        }
        if (std::holds_alternative<scan::LastDay>(piece.kind)) {
            slots_.until = UntilDay{MonthPart{scan::MonthPart::Part::end, 0, 0}};
            return true;
        }
        const auto day = SlotCollector(pieces_.subspan(index_, 1)).run().start.day;
        if (day) slots_.until = UntilDay{*day};
        return true;
    }

    // Request, question and alarm words say nothing about when.
    static bool is_passed_over(const scan::PieceKind& kind) {
        static constexpr std::size_t first_word = scan::PieceKind(scan::Alarm{}).index();
        return kind.index() >= first_word && !std::holds_alternative<scan::NextDay>(kind);
    }

    const scan::Piece& piece() const { return pieces_[index_]; }
    bool recurring() const { return slots_.recurring; }
    DateSide& side() { return on_end_ ? *slots_.end : slots_.start; }

    void open_end() {
        on_end_ = true;
        if (!slots_.end) slots_.end.emplace();
    }

    void take(const scan::DayOffset& p) { side().day = p; }
    void take(const scan::WeekOffset& p) {
        side().day = WeekOffset{p.weeks, std::nullopt};
        pending_weeks_ = p.weeks;
    }
    void take(const scan::Weekend& p) { side().day = p; }
    void take(const scan::MonthOffset& p) {
        side().day = p;
        remembered_months_ = p.months;
    }
    void take(const scan::MonthPart& p) { side().day = p; }
    // A year goes with the month or month day said after it, and alone names itself.
    void take(const scan::Year& p) {
        side().day = p;
        pending_year_ = p;
    }

    void take(const scan::Weekdays& p) {
        const auto days = static_cast<uint8_t>(p.days & all_weekdays);
        if (days == 0) return;
        if (recurring()) {
            slots_.weekdays = static_cast<uint8_t>(slots_.weekdays | days);
            return;
        }
        DateSide& s = side();
        auto* ordinal = s.day ? std::get_if<OrdinalWeek>(&*s.day) : nullptr;
        auto* month_day = s.day ? std::get_if<MonthDay>(&*s.day) : nullptr;
        if (ordinal && !ordinal->weekdays) {
            ordinal->weekdays = days;
        } else if (!pending_weeks_ && month_day && !month_day->weekday_check) {
            month_day->weekday_check = days;
        } else if (pending_weeks_) {
            s.day = WeekOffset{*pending_weeks_, days};
        } else {
            s.day = Weekdays{days, p.past};
        }
        pending_weeks_.reset();
    }

    void take(const scan::MonthDay& p) {
        if (recurring()) {
            if (piece().particle == scan::Particle::until) {
                slots_.until = UntilMonthDay{p.month, p.day};
            } else {
                if (p.month != scan::MonthDay::month_not_said) slots_.month = p.month;
                slots_.month_day = p.day;
            }
            return;
        }
        MonthDay day{p.month, p.day, std::nullopt, std::nullopt, std::nullopt};
        if (p.month == scan::MonthDay::month_not_said) day.months_offset = remembered_months_;
        if (p.month != scan::MonthDay::month_not_said) {
            day.year = p.year ? std::optional(Year{*p.year, false}) : pending_year_;
            pending_year_.reset();
        }
        side().day = day;
    }

    void take(const scan::Month& p) {
        if (p.whole) {
            take_whole_month(p);
            return;
        }
        if (recurring()) {
            slots_.until = UntilMonth{p.month};
            return;
        }
        if (piece().particle == scan::Particle::until) {
            slots_.until = UntilMonth{p.month};
            if (on_end_) slots_.range_end_month = p.month;
            return;
        }
        side().day = Month{p.month, std::exchange(pending_year_, std::nullopt)};
    }

    // 「4월 한 달 동안」: a repeat runs from the month's first day through its last; anything
    // else spans the month.
    void take_whole_month(const scan::Month& p) {
        const Month month{p.month, std::exchange(pending_year_, std::nullopt)};
        if (recurring()) {
            if (!slots_.recurrence_from) slots_.recurrence_from = month;
            slots_.until = UntilMonth{p.month};
            return;
        }
        side().day = month;
        open_end();
        slots_.end->day = MonthPart{scan::MonthPart::Part::end, 0, p.month};
    }

    void take(const scan::Ordinal& p) {
        if (recurring()) {
            slots_.ordinal = p.n;
            return;
        }
        OrdinalWeek week{p.n, std::nullopt, std::nullopt, std::nullopt};
        DateSide& s = side();
        if (s.day) {
            if (const auto* month = std::get_if<Month>(&*s.day)) week.named_month = month->month;
            if (const auto* offset = std::get_if<MonthOffset>(&*s.day)) {
                week.months_offset = offset->months;
            }
        }
        s.day = week;
    }

    void take(const scan::DayPeriod& p) {
        const bool clock_follows = index_ + 1 < pieces_.size() &&
                                   std::holds_alternative<scan::Clock>(pieces_[index_ + 1].kind);
        if (clock_follows && !piece().soft) {
            waiting_period_ = p.period;
            return;
        }
        if (std::holds_alternative<std::monostate>(side().time)) side().time = BarePeriod{p.period};
        // 「6시 저녁 식사」: a period word right after a clock that left its half unsaid sets it.
        auto* clock = std::get_if<ClockTime>(&side().time);
        const bool after_clock =
            index_ > 0 && std::holds_alternative<scan::Clock>(pieces_[index_ - 1].kind);
        if (clock && after_clock && !clock->period && !clock->exact &&
            clock->meridiem == Meridiem::not_said) {
            clock->period = p.period;
        }
    }

    void take(const scan::Clock& p) {
        take_span_hours();
        ClockTime clock{p.hour, p.minute, p.meridiem, p.exact, waiting_period_};
        // 「밤 11~1시」: the second hour of a shared 시 is read on from the first.
        clock.after_shared_start = on_end_ && start_shares_unit_;
        if (!on_end_) start_shares_unit_ = p.shares_unit;
        side().time = clock;
        waiting_period_.reset();
    }

    // 「3/22~3/24 오전 9시」: a clock after both days of a span, the start's own time unsaid,
    // starts the hours of each day; the span's end day waits apart. A clock with 까지 stays
    // the end's (내일부터 모레 3시까지).
    void take_span_hours() {
        if (!span_hours_ || recurring() || !on_end_ || !slots_.start.day || !slots_.end->day ||
            !std::holds_alternative<std::monostate>(slots_.start.time) ||
            !std::holds_alternative<std::monostate>(slots_.end->time) ||
            piece().particle == scan::Particle::until) {
            return;
        }
        slots_.span_last_day = std::exchange(slots_.end, std::nullopt)->day;
        on_end_ = false;
    }

    void take(const scan::Duration& p) { slots_.duration = p.minutes; }
    void take(const scan::RangeMark&) { open_end(); }

    void take(const scan::Every& p) {
        switch (p.unit) {
            case scan::Every::Unit::day:
                slots_.unit = RecurrenceFrequency::daily;
                break;
            case scan::Every::Unit::week:
                slots_.unit = RecurrenceFrequency::weekly;
                break;
            case scan::Every::Unit::month:
                slots_.unit = RecurrenceFrequency::monthly;
                break;
            case scan::Every::Unit::year:
                slots_.unit = RecurrenceFrequency::yearly;
                break;
        }
    }
    void take(const scan::EveryOtherWeek&) {
        slots_.unit = RecurrenceFrequency::weekly;
        slots_.interval = 2;
    }
    void take(const scan::EveryWeekday&) {
        slots_.unit = RecurrenceFrequency::weekly;
        slots_.weekdays = static_cast<uint8_t>(slots_.weekdays | monday_to_friday);
    }
    void take(const scan::EveryNDays& p) {
        slots_.unit = RecurrenceFrequency::daily;
        slots_.interval = std::max<uint32_t>(p.days, 1);
    }
    void take(const scan::EveryNWeeks& p) {
        slots_.unit = RecurrenceFrequency::weekly;
        slots_.interval = std::max<uint32_t>(p.weeks, 1);
    }
    // 말일 alone is this month's last day, after a month or month word that month's.
    void take(const scan::LastDay&) {
        if (recurring()) {
            slots_.month_day = -1;
            return;
        }
        MonthPart end{scan::MonthPart::Part::end, 0, 0};
        DateSide& s = side();
        if (const auto* month = s.day ? std::get_if<Month>(&*s.day) : nullptr) {
            end.month = month->month;
        } else if (const auto* offset = s.day ? std::get_if<MonthOffset>(&*s.day) : nullptr) {
            end.months = offset->months;
        }
        s.day = end;
    }
    void take(const scan::RepeatCount& p) { slots_.count = p.count; }

    void take(const scan::NextDay&) {
        if (on_end_) {
            side().next_day = true;
        } else if (!slots_.start.day) {
            slots_.start.day = DayOffset{1};  // 내일 다음 날 stays tomorrow
        }
    }

    // 하루 종일 changes nothing: a day without a clock is all-day anyway.
    void take(const scan::AllDay&) {}
    template <class Other>
    void take(const Other&) {}

    std::span<const scan::Piece> pieces_;
    bool span_hours_ = true;
    std::size_t bound_end_ = 0;  // the pieces of a start bound before the repetition word
    std::size_t index_ = 0;
    DateSlots slots_;
    bool on_end_ = false;
    std::optional<int32_t> pending_weeks_;      // a week word waiting for its weekday
    std::optional<int32_t> remembered_months_;  // a month word for a later day without month
    std::optional<Period> waiting_period_;      // a day period waiting for the next clock
    std::optional<Year> pending_year_;          // a year for a later month or month day
    bool start_shares_unit_ = false;            // the start's clock shares its 시 (3~4시)
};

// ---- Day resolution ---------------------------------------------------------------------

// A month day without weekday, or whose weekday found no candidate.
Result<MonthDayDate> resolve_plain_month_day(const MonthDay& slot, const LocalDate& today,
                                             std::vector<Assumption>& assumptions) {
    if (slot.month != scan::MonthDay::month_not_said) {
        const auto date = valid_date(today.year, slot.month, slot.day);
        if (!date) return MonthDayDate{};
        if (*date < today) {
            assumptions.push_back(Assumption::pastDateRolledForward);
            return MonthDayDate{date_in_year(int64_t{date->year} + 1, slot.month, slot.day), date};
        }
        return MonthDayDate{date, std::nullopt};
    }
    const LocalDate first = first_of_month(today);
    auto base = add_months(first, slot.months_offset.value_or(0));
    if (!base) return std::move(base).error();
    const auto date = valid_date(base->year, base->month, slot.day);
    if (!date) return MonthDayDate{};
    // A said month offset keeps the day even when past (이번 달 5일).
    if (!slot.months_offset && *date < today) {
        assumptions.push_back(Assumption::pastDateRolledForward);
        auto next = add_months(first, 1);
        if (!next) return std::move(next).error();
        return MonthDayDate{valid_date(next->year, next->month, slot.day), date};
    }
    return MonthDayDate{date, std::nullopt};
}

// A month day checked by a weekday: the first of this, the next and the previous year's
// (or month's) dates that lies within half a year of today and falls on one of the weekdays.
Result<std::optional<LocalDate>> month_day_by_weekday(const MonthDay& slot, const LocalDate& today,
                                                      uint8_t weekdays) {
    std::optional<LocalDate> candidates[3];
    if (slot.month != scan::MonthDay::month_not_said) {
        const int64_t year = today.year;
        candidates[0] = date_in_year(year, slot.month, slot.day);
        candidates[1] = date_in_year(year + 1, slot.month, slot.day);
        candidates[2] = date_in_year(year - 1, slot.month, slot.day);
    } else {
        const LocalDate first = first_of_month(today);
        const int32_t moves[3] = {0, 1, -1};
        for (int k = 0; k < 3; ++k) {
            // A month beyond the valid years holds no candidate.
            if (auto month = add_months(first, moves[k])) {
                candidates[k] = valid_date(month->year, month->month, slot.day);
            }
        }
    }
    const int64_t today_days = days_from_civil(today);
    for (const auto& candidate : candidates) {
        if (!candidate) continue;
        const int64_t distance = days_from_civil(*candidate) - today_days;
        if (distance < -weekday_check_window_days || distance > weekday_check_window_days) {
            continue;
        }
        auto weekday = weekday_of(*candidate);
        if (!weekday) return std::move(weekday).error();
        if (in_set(weekdays, *weekday)) return candidate;
    }
    return std::optional<LocalDate>{};
}

Result<std::optional<LocalDate>> resolve_week_offset(const WeekOffset& slot,
                                                     const DateContext& context,
                                                     std::vector<Assumption>& assumptions) {
    const LocalDate today = context.now.date;
    const auto weeks = int64_t{slot.weeks} * 7;
    if (!slot.weekdays) return some(add_days_wide(today, weeks));  // as a lone start day
    auto weekday = weekday_of(today);
    if (!weekday) return std::move(weekday).error();
    auto week = start_of_week(today, context.week_start);
    if (!week) return std::move(week).error();
    auto base = add_days_wide(*week, weeks);
    if (!base) return std::move(base).error();
    // Said on a Sunday, 다음 주 may mean the week that starts tomorrow or the one after.
    if (slot.weeks == 1 && *weekday == Weekday::sunday) {
        assumptions.push_back(Assumption::ambiguousWeek);
    }
    auto date =
        next_weekday_on_or_after(*base, first_weekday_of(*slot.weekdays, context.week_start));
    if (!date) return std::move(date).error();
    if (slot.weeks == 0 && *date < today) assumptions.push_back(Assumption::pastDateKept);
    return std::optional<LocalDate>(*date);
}

// 「지난 금요일」: the most recent day before today with the first weekday of the set; kept,
// though past.
Result<std::optional<LocalDate>> resolve_past_weekday(const Weekdays& slot, const LocalDate& today,
                                                      std::vector<Assumption>& assumptions) {
    auto weekday = weekday_of(today);
    if (!weekday) return std::move(weekday).error();
    const Weekday target = first_weekday_of(slot.days, Weekday::monday);
    const int back = (static_cast<int>(*weekday) - static_cast<int>(target) + 6) % 7 + 1;
    assumptions.push_back(Assumption::pastDateKept);
    return some(add_days(today, -back));
}

Result<std::optional<LocalDate>> resolve_weekdays(const Weekdays& slot, const LocalDate& today,
                                                  std::vector<Assumption>& assumptions) {
    if (slot.past) return resolve_past_weekday(slot, today, assumptions);
    // The first of the set in Monday-to-Sunday order, not the nearest: 월수금 is Monday.
    auto date = next_weekday_on_or_after(today, first_weekday_of(slot.days, Weekday::monday));
    if (!date) return std::move(date).error();
    if (*date == today) {
        assumptions.push_back(Assumption::sameWeekdayNextWeek);
        return some(add_days(*date, 7));
    }
    return std::optional<LocalDate>(*date);
}

// A month: in this year, or the next when it is before this month; in a stated year as
// written, kept with pastDateKept when it has passed.
Result<std::optional<LocalDate>> resolve_month(const Month& slot, const LocalDate& today,
                                               std::vector<Assumption>& assumptions) {
    if (slot.month < 1 || slot.month > 12) return std::optional<LocalDate>{};
    if (slot.year) {
        auto year = year_of(*slot.year, today);
        if (!year) return std::move(year).error();
        const LocalDate first{*year, slot.month, 1};
        if (last_of_month(first) < today) assumptions.push_back(Assumption::pastDateKept);
        return std::optional(first);
    }
    const LocalDate first{today.year, slot.month, 1};
    if (slot.month < today.month) return some(add_months(first, 12));
    return std::optional<LocalDate>(first);
}

// 2028년 3월 5일: the date as written, kept with pastDateKept when past, a said weekday only
// checked; a day the month lacks is no date.
Result<MonthDayDate> resolve_month_day_in_year(const MonthDay& slot, const LocalDate& today,
                                               std::vector<Assumption>& assumptions) {
    auto year = year_of(*slot.year, today);
    if (!year) return std::move(year).error();
    const auto date = valid_date(*year, slot.month, slot.day);
    if (!date) return MonthDayDate{};
    if (*date < today) assumptions.push_back(Assumption::pastDateKept);
    const uint8_t check = slot.weekday_check.value_or(0) & all_weekdays;
    if (check != 0) {
        auto weekday = weekday_of(*date);
        if (!weekday) return std::move(weekday).error();
        if (!in_set(check, *weekday)) assumptions.push_back(Assumption::weekdayMismatchIgnored);
    }
    return MonthDayDate{date, std::nullopt};
}

Result<std::optional<LocalDate>> resolve_ordinal_week(const OrdinalWeek& slot,
                                                      const DateContext& context,
                                                      std::vector<Assumption>& assumptions) {
    const LocalDate today = context.now.date;
    auto place = place_ordinal_week(slot, context, assumptions);
    if (!place) return std::move(place).error();
    LocalDate date = place->date;
    switch (place->kind) {
        case OrdinalPlace::Kind::month_fallback:
            assumptions.push_back(Assumption::vagueDate);
            return std::optional<LocalDate>(date);
        case OrdinalPlace::Kind::exact_day:
            break;
        case OrdinalPlace::Kind::week: {
            // A week without a weekday: the day of that week with today's weekday.
            assumptions.push_back(Assumption::vagueDate);
            auto weekday = weekday_of(today);
            if (!weekday) return std::move(weekday).error();
            auto day = next_weekday_on_or_after(place->date, *weekday);
            if (!day) return std::move(day).error();
            date = *day;
            break;
        }
    }
    if (date < today) assumptions.push_back(Assumption::pastDateKept);
    return std::optional<LocalDate>(date);
}

// Where an ordinal falls in the month that starts on `first` (a valid first day).
Result<OrdinalPlace> place_in_month(const OrdinalWeek& slot, const LocalDate& first,
                                    const DateContext& context) {
    const OrdinalPlace fallback{OrdinalPlace::Kind::month_fallback, first};
    const bool last = slot.ordinal == scan::Ordinal::last;
    if (!last && (slot.ordinal < 1 || slot.ordinal > 5)) return fallback;
    const uint8_t weekdays = slot.weekdays.value_or(0) & all_weekdays;
    if (weekdays != 0) {
        const auto n = static_cast<int8_t>(last ? -1 : slot.ordinal);
        // The month is valid, so a failure only says the month has no such day.
        auto day = nth_weekday_of_month(first.year, first.month, n,
                                        first_weekday_of(weekdays, Weekday::monday));
        if (!day) return fallback;
        return OrdinalPlace{OrdinalPlace::Kind::exact_day, *day};
    }
    const LocalDate last_day = last_of_month(first);
    if (last) {
        auto week = start_of_week(last_day, context.week_start);
        if (!week) return std::move(week).error();
        return OrdinalPlace{OrdinalPlace::Kind::week, *week};
    }
    auto first_week = start_of_week(first, context.week_start);
    if (!first_week) return std::move(first_week).error();
    auto week = add_days(*first_week, 7 * (slot.ordinal - 1));
    if (!week) return std::move(week).error();
    if (*week > last_day) return fallback;
    return OrdinalPlace{OrdinalPlace::Kind::week, *week};
}

}  // namespace

// ---- Shared helpers ---------------------------------------------------------------------

Result<int32_t> year_of(const Year& year, const LocalDate& today) {
    const int64_t value = year.relative ? int64_t{today.year} + year.value : year.value;
    const auto clamped = static_cast<int32_t>(std::clamp<int64_t>(
        value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    auto first = to_civil_date(LocalDate{clamped, 1, 1});
    if (!first) return std::move(first).error();
    return first->year;
}

Weekday first_weekday_of(uint8_t days, Weekday from) {
    for (int k = 0; k < 7; ++k) {
        const auto weekday = static_cast<Weekday>((static_cast<int>(from) + k) % 7);
        if (in_set(days, weekday)) return weekday;
    }
    return from;
}

Result<LocalDate> add_days_wide(const LocalDate& date, int64_t days) {
    // No valid date lies 2^31 days from another, so a clamped move fails just the same.
    const int64_t clamped = std::clamp<int64_t>(days, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max());
    return add_days(date, static_cast<int32_t>(clamped));
}

Result<LocalDate> weekend_saturday(const LocalDate& today) {
    auto weekday = weekday_of(today);
    if (!weekday) return std::move(weekday).error();
    if (*weekday == Weekday::sunday) return add_days(today, -1);
    return next_weekday_on_or_after(today, Weekday::saturday);
}

Result<LocalDate> weekend_start(const Weekend& weekend, const LocalDate& today) {
    auto saturday = weekend_saturday(today);
    if (!saturday) return saturday;
    return add_days_wide(*saturday, int64_t{weekend.weeks} * 7);
}

Result<LocalDate> month_of_part(const MonthPart& part, const LocalDate& today) {
    if (part.month == 0) return add_months(first_of_month(today), part.months);
    // A named month is this year's, or the next year's once it has passed (4월 말).
    if (part.month > 12) return invalid_date_time("달");
    const LocalDate first{today.year, part.month, 1};
    return part.month < today.month ? add_months(first, 12) : first;
}

Result<MonthDayDate> resolve_month_day(const MonthDay& slot, const DateContext& context,
                                       std::vector<Assumption>& assumptions) {
    const LocalDate today = context.now.date;
    if (slot.year) return resolve_month_day_in_year(slot, today, assumptions);
    const uint8_t check = slot.weekday_check.value_or(0) & all_weekdays;
    // With a month offset the weekday is not checked (다음 달 15일 목요일).
    if (check == 0 || slot.months_offset) return resolve_plain_month_day(slot, today, assumptions);
    auto found = month_day_by_weekday(slot, today, check);
    if (!found) return std::move(found).error();
    if (*found) {
        if (**found < today) assumptions.push_back(Assumption::pastDateKept);
        return MonthDayDate{*found, std::nullopt};
    }
    auto plain = resolve_plain_month_day(slot, today, assumptions);
    if (!plain) return plain;
    if (plain->date) {
        auto weekday = weekday_of(*plain->date);
        if (!weekday) return std::move(weekday).error();
        if (!in_set(check, *weekday)) assumptions.push_back(Assumption::weekdayMismatchIgnored);
    }
    return plain;
}

Result<OrdinalPlace> place_ordinal_week(const OrdinalWeek& slot, const DateContext& context,
                                        std::vector<Assumption>& assumptions) {
    const LocalDate today = context.now.date;
    const LocalDate this_month = first_of_month(today);
    LocalDate first = this_month;
    bool may_roll = false;
    if (slot.named_month) {
        const uint8_t month = *slot.named_month;
        if (month < 1 || month > 12) return invalid_date_time("달");
        first = {today.year, month, 1};
        if (month < today.month) {
            auto next = add_months(first, 12);
            if (!next) return std::move(next).error();
            first = *next;
        }
    } else if (slot.months_offset) {
        auto moved = add_months(this_month, *slot.months_offset);
        if (!moved) return std::move(moved).error();
        first = *moved;
    } else {
        may_roll = true;
    }
    if (auto checked = to_civil_date(first); !checked) return std::move(checked).error();

    auto place = place_in_month(slot, first, context);
    if (!place || !may_roll || place->kind == OrdinalPlace::Kind::month_fallback) return place;
    LocalDate last_day = place->date;
    if (place->kind == OrdinalPlace::Kind::week) {
        auto end = add_days(place->date, 6);
        if (!end) return std::move(end).error();
        last_day = *end;
    }
    if (last_day >= today) return place;
    // Only this month rolls: a past ordinal of this month means the next month's.
    assumptions.push_back(Assumption::pastDateRolledForward);
    auto next = add_months(first, 1);
    if (!next) return std::move(next).error();
    return place_in_month(slot, *next, context);
}

Result<std::optional<LocalDate>> parse_date_clause(const DaySlot& slot, const DateContext& context,
                                                   std::vector<Assumption>& assumptions) {
    const LocalDate today = context.now.date;
    using R = Result<std::optional<LocalDate>>;
    return std::visit(
        overloaded{
            [&](const DayOffset& s) -> R {
                // 어제, 3일 전: a past day is kept as said.
                if (s.days < 0) assumptions.push_back(Assumption::pastDateKept);
                auto moved = add_months(today, s.months);
                if (!moved) return std::move(moved).error();
                return some(add_days(*moved, s.days));
            },
            [&](const WeekOffset& s) -> R { return resolve_week_offset(s, context, assumptions); },
            [&](const Weekdays& s) -> R { return resolve_weekdays(s, today, assumptions); },
            [&](const Weekend& s) -> R {
                assumptions.push_back(Assumption::vagueDate);
                return some(weekend_start(s, today));
            },
            [&](const MonthOffset& s) -> R {
                return some(add_months(first_of_month(today), s.months));
            },
            [&](const MonthPart& s) -> R {
                assumptions.push_back(Assumption::vagueDate);
                auto first = month_of_part(s, today);
                if (!first) return std::move(first).error();
                if (s.part == scan::MonthPart::Part::end)
                    return std::optional(last_of_month(*first));
                return std::optional(*first);
            },
            [&](const MonthDay& s) -> R {
                auto day = resolve_month_day(s, context, assumptions);
                if (!day) return std::move(day).error();
                return day->date;
            },
            [&](const Month& s) -> R { return resolve_month(s, today, assumptions); },
            [&](const OrdinalWeek& s) -> R {
                return resolve_ordinal_week(s, context, assumptions);
            },
            [&](const Year& s) -> R {
                auto year = year_of(s, today);
                if (!year) return std::move(year).error();
                return std::optional(LocalDate{*year, 1, 1});
            },
        },
        slot);
}

Result<std::optional<LocalDate>> resolve_start_day(const DaySlot& slot, const DateContext& context,
                                                   std::vector<Assumption>& assumptions) {
    if (const auto* week = std::get_if<WeekOffset>(&slot); week && !week->weekdays) {
        assumptions.push_back(Assumption::vagueDate);
        return some(add_days_wide(context.now.date, int64_t{week->weeks} * 7));
    }
    if (holds_any_slot<MonthOffset, Year>(slot)) assumptions.push_back(Assumption::vagueDate);
    return parse_date_clause(slot, context, assumptions);
}

// ---- The engine -------------------------------------------------------------------------

namespace {

// 「9:30부터 11:00」: an end clock that fixes its hour on the dial (11:00, 오전 11시) on the
// start's day also fixes the half of a guessed start before it, which is then not moved past
// the end into the evening.
bool end_holds_the_half(const StartTime& time, const DateSlots& slots) {
    if (!time.guessed || !slots.end || slots.end->day || slots.end->next_day) return false;
    const auto* end = std::get_if<ClockTime>(&slots.end->time);
    if (!end || (!end->exact && end->meridiem == Meridiem::not_said && !end->period)) return false;
    const ClockHour hour = clock_hour(*end);
    if (hour.next_day) return false;
    const LocalTime end_time{hour.hour, end->minute};
    const LocalTime flipped{static_cast<uint8_t>(time.hour + 12), time.minute};
    return LocalTime{time.hour, time.minute} < end_time && !(flipped < end_time);
}

// A span of days with clock hours becomes a daily rule from its first day through its last,
// when the last is on or after the first; otherwise the start day stands alone. The days'
// guesses are told by the rule's own reading.
Result<bool> as_daily_span(DateSlots& slots, const DateContext& context) {
    std::vector<Assumption> unused;
    auto first = resolve_start_day(*slots.start.day, context, unused);
    if (!first) return std::move(first).error();
    if (!*first) return false;
    auto last = span_last_day(*slots.span_last_day, **first, context);
    if (!last) return std::move(last).error();
    if (!*last || **last < **first) return false;
    slots.recurring = true;
    slots.unit = RecurrenceFrequency::daily;
    slots.recurrence_from = std::exchange(slots.start.day, std::nullopt);
    slots.until = UntilDate{**last};
    return true;
}

}  // namespace

DateSlots collect_date_slots(std::span<const scan::Piece> pieces, bool span_hours) {
    return SlotCollector(pieces, span_hours).run();
}

Result<DateReading> parse_date_expression(std::span<const scan::Piece> pieces,
                                          const DateContext& context,
                                          std::vector<Assumption>& assumptions) {
    DateSlots slots = collect_date_slots(pieces, context.repeats_carried);
    if (context.fixed_date && (slots.start.day || slots.recurrence_from)) {
        assumptions.push_back(Assumption::fixedDateKept);
    }
    if (!slots.recurring && slots.span_last_day && !context.fixed_date) {
        auto daily = as_daily_span(slots, context);
        if (!daily) return std::move(daily).error();
    }
    if (slots.recurring) return parse_recurrence(slots, context, assumptions);
    if (context.fixed_date) slots.start.day.reset();

    std::optional<LocalDate> start_day = context.fixed_date;
    if (slots.start.day) {
        auto day = resolve_start_day(*slots.start.day, context, assumptions);
        if (!day) return std::move(day).error();
        start_day = *day;
    }

    DateReading reading;
    if (!std::holds_alternative<std::monostate>(slots.start.time)) {
        StartTime time = read_start_time(slots.start.time, assumptions);
        // The half is no longer a guess to move: the end said it.
        if (end_holds_the_half(time, slots)) time.guessed = false;
        auto start = place_start(time, start_day, context, true, assumptions);
        if (!start) return std::move(start).error();
        auto finished = finish_timed(*start, slots, context, assumptions);
        if (!finished) return std::move(finished).error();
        reading.timing = std::move(finished->timing);
        reading.time_specified = true;
        reading.duration_specified = finished->duration_specified;
    } else if (start_day) {
        auto finished = finish_all_day(*start_day, slots, context);
        if (!finished) return std::move(finished).error();
        reading.timing = std::move(finished->timing);
        reading.duration_specified = finished->duration_specified;
    }
    return reading;
}

}  // namespace core::date
