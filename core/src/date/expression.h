// The date expression engine: the pieces of a scanned line become one reading of "when"
// (a day, a span of days, or a start and end time, and optionally a repetition rule).
// It works in two stages: collect_date_slots walks the pieces once and fills slots for
// the start, the end, a duration and a repetition; parse_date_expression resolves them
// against the current time, the week start and an optional fixed date, appending one
// assumption per guess to the caller's list (in the order made, duplicates kept).
//
// Every date computation goes through the civil arithmetic of date.h. Nothing is kept
// between calls.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "records.h"
#include "result.h"
#include "scan/scan.h"

namespace core::date {

// What every date reading is given, filled from the ParseContext by the caller.
struct DateContext {
    std::optional<LocalDate> fixed_date;  // the caller pins the day (input scope fixedDate)
    LocalDateTime now;
    uint32_t default_duration_minutes = 120;  // already clamped by the caller
    uint32_t default_free_minutes = 120;      // carried for the free-time reader, unused here
    Weekday week_start = Weekday::monday;
    // The reading can carry a repetition rule; a date field's cannot, so a span of days with
    // clock hours stays a span there instead of becoming a daily rule.
    bool repeats_carried = true;
    friend bool operator==(const DateContext&, const DateContext&) = default;
};

// The engine's result. No timing: the text held nothing the engine could place in time.
struct DateReading {
    std::optional<EventTiming> timing;
    bool time_specified = false;      // the timing is timed
    bool duration_specified = false;  // the end came from the text, not the default duration
    std::optional<Recurrence> recurrence;
    friend bool operator==(const DateReading&, const DateReading&) = default;
};

// ---- Slots ----------------------------------------------------------------------------------

// Weekday sets are bit sets: bit 0 Monday .. bit 6 Sunday.

// The day words that a slot keeps just as the scanner read them.
using DayOffset = scan::DayOffset;
struct WeekOffset {
    int32_t weeks = 0;
    std::optional<uint8_t> weekdays;  // joined by a later weekday word
    friend bool operator==(const WeekOffset&, const WeekOffset&) = default;
};
using Weekdays = scan::Weekdays;
using Weekend = scan::Weekend;
using MonthOffset = scan::MonthOffset;
using MonthPart = scan::MonthPart;
// A stated year (2028년, 내년), as the scanner read it; alone it names that year.
using Year = scan::Year;
struct MonthDay {
    uint8_t month = 0;  // 0 when not said; 13 and day 32 as the scanner marks out of range
    uint8_t day = 0;
    std::optional<int32_t> months_offset;  // a month offset said before a day without month
    std::optional<uint8_t> weekday_check;  // a weekday said after it
    std::optional<Year> year;              // the year said with a month (2028년 3월 5일)
    friend bool operator==(const MonthDay&, const MonthDay&) = default;
};
struct Month {
    uint8_t month = 0;  // 1..12
    std::optional<Year> year;
    friend bool operator==(const Month&, const Month&) = default;
};
// The base month is a months offset, a named month, or (neither) this month.
struct OrdinalWeek {
    uint8_t ordinal = 1;  // 1..5 or scan::Ordinal::last
    std::optional<uint8_t> weekdays;
    std::optional<int32_t> months_offset;
    std::optional<uint8_t> named_month;
    friend bool operator==(const OrdinalWeek&, const OrdinalWeek&) = default;
};

using DaySlot = std::variant<DayOffset, WeekOffset, Weekdays, Weekend, MonthOffset, MonthPart,
                             MonthDay, Month, OrdinalWeek, Year>;

// The day-period words (오전 .. 밤) and the meridiem, as the scanner read them.
using Period = scan::DayPeriod::Period;
using Meridiem = scan::Clock::Meridiem;

// A day period said without a clock.
struct BarePeriod {
    Period period = Period::forenoon;
    friend bool operator==(const BarePeriod&, const BarePeriod&) = default;
};
// A clock as written, with the day period that stood right before it.
struct ClockTime {
    uint8_t hour = 0;  // 0..24
    uint8_t minute = 0;
    Meridiem meridiem = Meridiem::not_said;
    bool exact = false;
    std::optional<Period> period;
    // The end of 「3~4시」: its hour and the start's share one 시, so an unsaid half is the
    // first after the start, up to a day on (밤 11~1시 ends at 1 the next night).
    bool after_shared_start = false;
    friend bool operator==(const ClockTime&, const ClockTime&) = default;
};
using TimeSlot = std::variant<std::monostate, BarePeriod, ClockTime>;

struct DateSide {
    std::optional<DaySlot> day;
    TimeSlot time;
    bool next_day = false;  // 다음 날 on the end side
    friend bool operator==(const DateSide&, const DateSide&) = default;
};

struct UntilMonthDay {
    uint8_t month = 0;  // 0 when not said
    uint8_t day = 0;
    friend bool operator==(const UntilMonthDay&, const UntilMonthDay&) = default;
};
struct UntilMonth {
    uint8_t month = 0;
    friend bool operator==(const UntilMonth&, const UntilMonth&) = default;
};
// Any other day word with 까지 on a repeat (6월 말까지, 말일까지, 다음 달까지): the rule ends
// with the last day it names.
struct UntilDay {
    DaySlot day;
    friend bool operator==(const UntilDay&, const UntilDay&) = default;
};
// A last day already resolved (a span of days read as a daily repeat).
struct UntilDate {
    LocalDate day;
    friend bool operator==(const UntilDate&, const UntilDate&) = default;
};
using Until = std::variant<std::monostate, UntilMonthDay, UntilMonth, UntilDay, UntilDate>;

struct DateSlots {
    bool recurring = false;  // some piece says how often
    DateSide start;
    // Present only when 부터 or a range mark opened it and something landed on it.
    std::optional<DateSide> end;
    std::optional<uint32_t> duration;  // minutes
    std::optional<RecurrenceFrequency> unit;
    uint32_t interval = 1;
    uint8_t weekdays = 0;              // the repetition's weekdays
    std::optional<uint8_t> month;      // the repetition's month
    std::optional<int32_t> month_day;  // -1 is the last day of the month
    std::optional<uint8_t> ordinal;    // 1..5 or scan::Ordinal::last
    std::optional<uint32_t> count;
    Until until;
    // A day said with 부터 before the repetition word (4월부터 매주): the rule's first
    // occurrence is on or after the first day it names.
    std::optional<DaySlot> recurrence_from;
    // The last day of a span of days said before its clock (3/22~3/24 오전 9시~오후 6시): the
    // hours hold on each day of the span, a daily rule from the start day to this one.
    std::optional<DaySlot> span_last_day;
    // A month said with 까지 after 부터 or a range mark, in text that does not repeat. An
    // event's reading leaves it alone (내일부터 3월까지 is tomorrow); a search range ends
    // with that month (12월부터 3월까지).
    std::optional<uint8_t> range_end_month;
    friend bool operator==(const DateSlots&, const DateSlots&) = default;
};

// ---- The engine -----------------------------------------------------------------------------

// Walks the pieces once, left to right. Cannot fail. Without `span_hours` a clock after a
// span of days is the end side's, as in any range, and no span waits for a daily rule.
DateSlots collect_date_slots(std::span<const scan::Piece> pieces, bool span_hours = true);

// The reading of the pieces, or the ParseError of the date arithmetic.
Result<DateReading> parse_date_expression(std::span<const scan::Piece> pieces,
                                          const DateContext& context,
                                          std::vector<Assumption>& assumptions);

// One day slot resolved against today. No date: a month day that names no real date.
Result<std::optional<LocalDate>> parse_date_clause(const DaySlot& slot, const DateContext& context,
                                                   std::vector<Assumption>& assumptions);

// ---- Shared with the span, recurrence and search-range readers ----------------------------

// A start day: a lone week word is today plus whole weeks (vague); a month word is vague and
// then resolved by parse_date_clause like any other day.
Result<std::optional<LocalDate>> resolve_start_day(const DaySlot& slot, const DateContext& context,
                                                   std::vector<Assumption>& assumptions);

// A month day resolved; `unmoved` is set when the date was rolled into the next year or
// month, and holds the date before the roll.
struct MonthDayDate {
    std::optional<LocalDate> date;
    std::optional<LocalDate> unmoved;
};
Result<MonthDayDate> resolve_month_day(const MonthDay& slot, const DateContext& context,
                                       std::vector<Assumption>& assumptions);

// Where an ordinal week lands in its month: an exact weekday, a week (its first day), or,
// when the month has no such day or week, the month's first day. A roll into the next month
// pushes pastDateRolledForward; nothing else is pushed.
struct OrdinalPlace {
    enum class Kind : uint8_t { exact_day, week, month_fallback };
    Kind kind = Kind::exact_day;
    LocalDate date;
};
Result<OrdinalPlace> place_ordinal_week(const OrdinalWeek& slot, const DateContext& context,
                                        std::vector<Assumption>& assumptions);

// The year a stated year names; a year the core cannot hold fails like any such date.
Result<int32_t> year_of(const Year& year, const LocalDate& today);

// The Saturday a weekend word names: the day before on a Sunday, else the coming Saturday.
Result<LocalDate> weekend_saturday(const LocalDate& today);

// The Saturday of the weekend a weekend word names (이번 주말, 다음 주말).
Result<LocalDate> weekend_start(const Weekend& weekend, const LocalDate& today);

// The first day of the month a month part names (월말: this month, 4월 말: April).
Result<LocalDate> month_of_part(const MonthPart& part, const LocalDate& today);

// The first weekday of a non-empty set, counted forward from `from` (Monday for plain order).
Weekday first_weekday_of(uint8_t days, Weekday from);

// `date` moved by a number of days that may lie outside int32_t; such a move fails like any
// move beyond the valid years.
Result<LocalDate> add_days_wide(const LocalDate& date, int64_t days);

}  // namespace core::date
