// The date expression engine: slot collection and the resolution of days.
#include "date/expression.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "date_reading_text.h"
#include "scan/scan.h"

namespace core {
namespace {

using namespace testing_text;
using date::collect_date_slots;
using date::DateSlots;

// Handed to context as the week start. It decides which seven days a word like 이번 주 covers, so the
// same sentence can name dates a week apart under the two values.
constexpr Weekday monday = Weekday::monday;
constexpr Weekday sunday = Weekday::sunday;

// Scans one line and collects its slots without any date context, so these tests see what was said
// (offsets, masks, hours as spoken) and not calendar dates. The scan result is a temporary that
// lives only until the return expression is complete, which is long enough for collect_date_slots
// to read its pieces.
DateSlots slots_of(std::string_view line) {
    return collect_date_slots(scan::scan_pieces(line).pieces);
}

// ---- Slot collection ----------------------------------------------------------------------

TEST(CollectDateSlots, WeekdayJoinsAPendingWeekWord) {
    // Weekday masks hold Monday in bit 0 up to Sunday in bit 6. 월수금 sets bits 0, 2 and 4, giving
    // 0b10101, and 금요일 alone gives 0b10000. The leading 1 is the week offset taken from 다음 주.
    EXPECT_EQ(slots_of("다음 주 월수금").start.day,
              date::DaySlot(date::WeekOffset{1, uint8_t{0b10101}}));
    // The weekday replaces a day offset: 내일 일요일 is Sunday.
    EXPECT_EQ(slots_of("내일 일요일").start.day, date::DaySlot(date::Weekdays{0b1000000}));
    // A weekday after a month day checks it.
    EXPECT_EQ(slots_of("3월 5일 금요일").start.day,
              date::DaySlot(date::MonthDay{3, 5, std::nullopt, uint8_t{0b10000}, std::nullopt}));
    // A month word before a day without month goes with it.
    EXPECT_EQ(slots_of("다음 달 15일").start.day,
              date::DaySlot(date::MonthDay{0, 15, 1, std::nullopt, std::nullopt}));
}

// An ordinal week overwrites the day slot but first takes over whichever month the old value
// carried. The fields are the ordinal, the weekday mask, the month offset and the named month, so
// a base arrives in one of the last two or is absent.
TEST(CollectDateSlots, OrdinalTakesItsBaseFromTheDayItReplaces) {
    EXPECT_EQ(slots_of("3월 둘째 주 금요일").start.day,
              date::DaySlot(date::OrdinalWeek{2, uint8_t{0b10000}, std::nullopt, uint8_t{3}}));
    // 255 stands for 마지막, the last week, as no fixed ordinal fits months of differing length. The
    // 1 after the empty weekday mask is the offset kept from 다음 달.
    EXPECT_EQ(slots_of("다음 달 마지막 주").start.day,
              date::DaySlot(date::OrdinalWeek{255, std::nullopt, 1, std::nullopt}));
    // A day offset names no month, so 내일 leaves nothing behind and both base fields stay empty.
    EXPECT_EQ(slots_of("내일 첫째 주").start.day,
              date::DaySlot(date::OrdinalWeek{1, std::nullopt, std::nullopt, std::nullopt}));
}

TEST(CollectDateSlots, FromAndRangeMarkOpenTheEndSide) {
    // The hour on the end side is still the spoken 5 here. Choosing between morning and afternoon
    // belongs to resolution, which is where meridiemGuessed is reported. The ASSERT on range.end
    // guards the dereference after it.
    const DateSlots range = slots_of("3시부터 5시까지");
    EXPECT_TRUE(std::holds_alternative<date::ClockTime>(range.start.time));
    ASSERT_TRUE(range.end);
    EXPECT_EQ(std::get<date::ClockTime>(range.end->time).hour, 5);

    // A tilde opens the end side just as 부터 does.
    EXPECT_TRUE(slots_of("3시~5시").end);
    // A lone 까지 opens nothing; an end side that holds nothing is dropped.
    EXPECT_FALSE(slots_of("5시까지").end);
    EXPECT_FALSE(slots_of("3시부터 회의").end);
    // 다음 날 on the end side is a flag, on an empty start side tomorrow.
    EXPECT_TRUE(slots_of("3시부터 다음 날 2시까지").end->next_day);
    EXPECT_EQ(slots_of("다음 날 3시").start.day, date::DaySlot(date::DayOffset{1}));
    // 다음 날 does not add to a day already on the start side: the offset stays 1 and does not become
    // 2.
    EXPECT_EQ(slots_of("내일 다음 날").start.day, date::DaySlot(date::DayOffset{1}));
}

TEST(CollectDateSlots, DayPeriodWaitsOnlyForTheClockRightAfterIt) {
    // std::get throws if the start side holds no clock, so a line that loses its clock fails the
    // test instead of comparing a default value.
    const auto clock = [](std::string_view line) {
        return std::get<date::ClockTime>(slots_of(line).start.time);
    };
    EXPECT_EQ(clock("저녁 7시").period, date::Period::evening);
    // A period right after a clock sets its half.
    EXPECT_EQ(clock("3시 오후").period, date::Period::afternoon);
    EXPECT_EQ(clock("저녁약속 7시").period, std::nullopt);  // soft: no tie to the clock
    // The waiting period goes with its clock to the end side.
    const DateSlots waiting = slots_of("내일 오후부터 5시까지");
    // The start side must stay empty, not hold a BarePeriod: 오후 was still waiting for a clock when
    // 부터 opened the end side, and 5시 then claimed it. Only a period that meets no clock, like the
    // lone 새벽 below, becomes a BarePeriod.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(waiting.start.time));
    EXPECT_EQ(std::get<date::ClockTime>(waiting.end->time).period, date::Period::afternoon);
    EXPECT_EQ(slots_of("새벽").start.time, date::TimeSlot(date::BarePeriod{date::Period::dawn}));
}

TEST(CollectDateSlots, RecurringTextFillsTheRepetition) {
    // One line fills several independent fields. 월수 becomes the mask 0b101 and stays out of
    // start.day, and 1월 31일 is moved to until by its 까지, so the start side ends up with no day at
    // all.
    const DateSlots weekly = slots_of("매주 월수 1월 31일까지 10번 반복");
    EXPECT_TRUE(weekly.recurring);
    EXPECT_EQ(weekly.unit, RecurrenceFrequency::weekly);
    EXPECT_EQ(weekly.weekdays, 0b101);
    EXPECT_FALSE(weekly.start.day);
    EXPECT_EQ(weekly.until, date::Until(date::UntilMonthDay{1, 31}));
    EXPECT_EQ(weekly.count, 10u);

    const DateSlots monthly = slots_of("매달 말일 2시간");
    // A month_day of -1 means the last day of whichever month is reached, so it holds for months
    // of 28 to 31 days. Durations are in minutes, so two hours are 120.
    EXPECT_EQ(monthly.month_day, -1);
    EXPECT_EQ(monthly.duration, 120u);
    // An interval of 0 is raised to 1, since a rule with a step of zero days would never advance.
    EXPECT_EQ(slots_of("0일마다").interval, 1u);
    EXPECT_EQ(slots_of("격주 금요일").interval, 2u);
    EXPECT_EQ(slots_of("평일 마다").weekdays, 0b11111);
    // Outside recurring text a month with 까지 is no day; after 부터 it ends a search range.
    const DateSlots until = slots_of("내일부터 3월까지");
    EXPECT_FALSE(until.end);
    EXPECT_EQ(until.until, date::Until(date::UntilMonth{3}));
    EXPECT_EQ(until.range_end_month, uint8_t{3});
    // range_end_month needs both conditions at once: a 부터 before the month, which is absent here,
    // and text that does not recur, which the 매일 in the next line breaks.
    EXPECT_EQ(slots_of("내일 3월까지").range_end_month, std::nullopt);
    EXPECT_EQ(slots_of("매일 내일부터 3월까지").range_end_month, std::nullopt);
}

// ---- Days ---------------------------------------------------------------------------------

TEST(DateExpressionDays, PastDaysAreKept) {
    // now: Friday 2026-12-11 10:00. A past day is kept as said, with pastDateKept; 지난 or
    // 저번 before a weekday is the most recent such day before today.
    expect_readings(context(dt(2026, 12, 11, 10, 0), monday),
                    {
                        {"어제", "2026-12-10..2026-12-11", "pastDateKept"},
                        {"그제", "2026-12-09..2026-12-10", "pastDateKept"},
                        {"그저께", "2026-12-09..2026-12-10", "pastDateKept"},
                        {"엊그제", "2026-12-09..2026-12-10", "pastDateKept"},
                        {"3일 전", "2026-12-08..2026-12-09", "pastDateKept"},
                        {"15일 전", "2026-11-26..2026-11-27", "pastDateKept"},
                        {"어제 3시", "2026-12-10 15:00..2026-12-10 16:00",
                         "pastDateKept meridiemGuessed defaultDuration"},
                        {"지난 금요일", "2026-12-04..2026-12-05", "pastDateKept"},
                        {"지난 목요일", "2026-12-10..2026-12-11", "pastDateKept"},
                        {"저번 월요일", "2026-12-07..2026-12-08", "pastDateKept"},
                        {"지난 토요일", "2026-12-05..2026-12-06", "pastDateKept"},
                        {"지난번 일요일", "2026-12-06..2026-12-07", "pastDateKept"},
                        {"지난 주 금요일", "2026-12-04..2026-12-05"},
                    });
    // The week start plays no part: on Sunday 2026-12-13 지난 일요일 is a week back.
    expect_readings(context(dt(2026, 12, 13, 10, 0), sunday),
                    {
                        {"지난 일요일", "2026-12-06..2026-12-07", "pastDateKept"},
                        {"지난 토요일", "2026-12-12..2026-12-13", "pastDateKept"},
                    });
}

// The weekday only checks a fully stated date and never moves it. 2028-03-05 is a Sunday, so 일요일
// passes silently while 월요일 leaves the date alone and adds weekdayMismatchIgnored. An end day
// without month or year borrows them from the start: 5일부터 7일까지 runs to 2028-03-08, because the
// printed end is exclusive.
TEST(DateExpressionDays, StatedYearsSetTheYear) {
    // now: Friday 2026-12-11 10:00. A stated year sets the year of the month day or month
    // after it; a date in a past year is kept as written with pastDateKept.
    expect_readings(
        context(dt(2026, 12, 11, 10, 0), monday),
        {
            {"2028년 3월 5일", "2028-03-05..2028-03-06"},
            {"2028/3/5", "2028-03-05..2028-03-06"},
            {"2028.3.5", "2028-03-05..2028-03-06"},
            {"2028-03-05", "2028-03-05..2028-03-06"},
            {"내년 3월 5일", "2027-03-05..2027-03-06"},
            {"내후년 12월 11일", "2028-12-11..2028-12-12"},
            {"올해 3월 5일", "2026-03-05..2026-03-06", "pastDateKept"},
            {"올해 12월 25일", "2026-12-25..2026-12-26"},
            {"작년 3월 5일", "2025-03-05..2025-03-06", "pastDateKept"},
            {"2024년 3월 5일", "2024-03-05..2024-03-06", "pastDateKept"},
            {"2028년 3월", "2028-03-01..2028-03-02"},
            {"2025년 3월", "2025-03-01..2025-03-02", "pastDateKept"},
            {"2028년", "2028-01-01..2028-01-02", "vagueDate"},
            {"내년", "2027-01-01..2027-01-02", "vagueDate"},
            {"2028년 3월 5일 일요일", "2028-03-05..2028-03-06"},
            {"2028년 3월 5일 월요일", "2028-03-05..2028-03-06", "weekdayMismatchIgnored"},
            {"2027년 2월 29일", "none"},
            {"2028년 2월 29일", "2028-02-29..2028-03-01"},
            {"2028년 3월 5일 3시", "2028-03-05 15:00..2028-03-05 16:00",
             "meridiemGuessed defaultDuration"},
            {"2027년 12월 30일부터 2028년 1월 2일까지", "2027-12-30..2028-01-03", "", true},
            {"2028년 3월 5일부터 7일까지", "2028-03-05..2028-03-08", "", true},
        });
    // A year the core cannot hold fails as any such date does.
    const Read beyond = read_line("내년 3월 5일", context(dt(9999, 12, 11, 10, 0), monday));
    // The year after 9999 is needed here. The check is only that an error comes back, not which
    // text it carries.
    EXPECT_NE(beyond.error, "");
}

// Printed ends are exclusive, so one whole day reads as that day and the next. A lone week word
// keeps today's weekday: 다음 주 on Friday the 11th is Friday the 18th, marked vague. A lone month
// resolves to its first day and moves to next year only when the whole month is over, so 11월
// becomes 2027-11-01 while 12월 stays at 2026-12-01 although that day has passed.
TEST(DateExpressionDays, FridayMorning) {
    // now: Friday 2026-12-11 10:00, week start Monday
    expect_readings(context(dt(2026, 12, 11, 10, 0), monday),
                    {
                        {"내일", "2026-12-12..2026-12-13"},
                        {"낼", "2026-12-12..2026-12-13"},
                        {"모레", "2026-12-13..2026-12-14"},
                        {"낼모레", "2026-12-13..2026-12-14"},
                        {"모래", "2026-12-13..2026-12-14"},
                        {"글피", "2026-12-14..2026-12-15"},
                        {"3일 뒤", "2026-12-14..2026-12-15"},
                        {"오늘", "2026-12-11..2026-12-12"},
                        {"금요일", "2026-12-18..2026-12-19", "sameWeekdayNextWeek"},
                        {"토요일", "2026-12-12..2026-12-13"},
                        {"월수금", "2026-12-14..2026-12-15"},
                        // Weekdays in a row are a span; others the first in
                        // Monday-to-Sunday order, not the nearest.
                        {"목금", "2026-12-17..2026-12-19", "", true},
                        {"수일", "2026-12-16..2026-12-17"},
                        {"이번 주 월요일", "2026-12-07..2026-12-08", "pastDateKept"},
                        {"다음 주 금요일", "2026-12-18..2026-12-19"},
                        {"지난 주 금요일", "2026-12-04..2026-12-05"},
                        {"다음 주", "2026-12-18..2026-12-19", "vagueDate"},
                        {"이번 주", "2026-12-11..2026-12-12", "vagueDate"},
                        {"주말", "2026-12-12..2026-12-14", "vagueDate", true},
                        {"다음 주 주말", "2026-12-19..2026-12-21", "vagueDate", true},
                        {"내일 일요일", "2026-12-13..2026-12-14"},
                        {"월말", "2026-12-31..2027-01-01", "vagueDate"},
                        {"말일", "2026-12-31..2027-01-01", "vagueDate"},
                        {"월초", "2026-12-01..2026-12-02", "vagueDate"},
                        {"다음 달 초", "2027-01-01..2027-01-02", "vagueDate"},
                        {"다음 달 말", "2027-01-31..2027-02-01", "vagueDate"},
                        {"다음 달", "2027-01-01..2027-01-02", "vagueDate"},
                        {"지난 달", "2026-11-01..2026-11-02", "vagueDate"},
                        {"11월", "2027-11-01..2027-11-02"},
                        {"12월", "2026-12-01..2026-12-02"},
                    });
}

// A past month day normally rolls forward, but a weekday that fits the past date can hold it back
// if that date is near enough. 6월 11일 목요일 lies 183 days back and is kept, while 6월 10일 수요일 lies
// 184 days back and rolls to 2027, where the weekday no longer fits. When the weekday fits the
// rolled date, as in 3월 5일 금요일, no assumption is reported.
TEST(DateExpressionDays, MonthDaysRolledOrKept) {
    // now: Friday 2026-12-11 10:00, week start Monday
    expect_readings(
        context(dt(2026, 12, 11, 10, 0)),
        {
            {"3월 5일", "2027-03-05..2027-03-06", "pastDateRolledForward"},
            {"3/5", "2027-03-05..2027-03-06", "pastDateRolledForward"},
            {"12월 11일", "2026-12-11..2026-12-12"},
            {"12월 31일", "2026-12-31..2027-01-01"},
            {"5일", "2027-01-05..2027-01-06", "pastDateRolledForward"},
            {"11일", "2026-12-11..2026-12-12"},
            {"이번 달 5일", "2026-12-05..2026-12-06"},
            {"다음 달 15일", "2027-01-15..2027-01-16"},
            {"3월 5일 금요일", "2027-03-05..2027-03-06"},
            {"3월 5일 목요일", "2027-03-05..2027-03-06",
             "pastDateRolledForward weekdayMismatchIgnored"},
            {"10일 목요일", "2026-12-10..2026-12-11", "pastDateKept"},
            {"6월 10일 수요일", "2027-06-10..2027-06-11",
             "pastDateRolledForward weekdayMismatchIgnored"},
            {"6월 11일 목요일", "2026-06-11..2026-06-12", "pastDateKept"},  // 183 days back
            {"다음 달 15일 목요일", "2027-01-15..2027-01-16"},
            {"1월 15일 (금)", "2027-01-15..2027-01-16"},
            // A month day that names no real date is dropped.
            {"2월 30일", "none"},
            {"2월 29일", "none"},
            {"3월 40일", "none"},
            {"13월 5일", "none"},
        });
}

// A day missing from its month is neither clamped nor searched for in later months. On 31 January
// a bare 30일 rolls to February, finds no 30th and yields no timing, yet pastDateRolledForward
// stays in the list because the roll came first. 말 is worked out from the target month itself, so
// it gives the 28th or the 29th.
TEST(DateExpressionDays, MonthEndsAndLeapDays) {
    // now: Thursday 2026-11-05 10:00
    expect_readings(context(dt(2026, 11, 5, 10, 0)),
                    {
                        {"31일", "none"},  // November has no 31st
                        {"30일", "2026-11-30..2026-12-01"},
                        {"다음 달 31일", "2026-12-31..2027-01-01"},
                        {"월말", "2026-11-30..2026-12-01", "vagueDate"},
                    });
    // now: Sunday 2027-01-31 10:00; February lacks the 30th
    expect_readings(context(dt(2027, 1, 31, 10, 0)),
                    {
                        {"30일", "none", "pastDateRolledForward"},
                        {"다음 달 말", "2027-02-28..2027-03-01", "vagueDate"},
                        {"다음 달 30일", "none"},
                    });
    // now: Monday 2028-01-10 10:00, a leap year
    expect_readings(context(dt(2028, 1, 10, 10, 0)),
                    {
                        {"2월 29일", "2028-02-29..2028-03-01"},
                        {"다음 달 말", "2028-02-29..2028-03-01", "vagueDate"},
                    });
    // now: Wednesday 2028-03-01 10:00: 29 February has passed and 2029 has none
    expect_readings(context(dt(2028, 3, 1, 10, 0)),
                    {
                        {"2월 29일", "none", "pastDateRolledForward"},
                        {"29일", "2028-03-29..2028-03-30"},
                    });
}

// With a weekday, the ordinal counts that weekday inside the month: 첫째 주 월요일 for January 2027 is
// the 4th. Without one, it counts calendar weeks from the week holding the 1st and takes today's
// weekday. 1 January 2027 is a Friday, so its week starts on 28 December and its Wednesday is
// 2026-12-30, outside the month. If the month has no fifth such weekday, the result falls back to
// the 1st and is marked vague.
TEST(DateExpressionDays, OrdinalWeeksOnWednesday) {
    // now: Wednesday 2026-12-09 10:00, week start Monday
    expect_readings(context(dt(2026, 12, 9, 10, 0)),
                    {
                        {"첫째 주", "2026-12-30..2026-12-31", "pastDateRolledForward vagueDate"},
                        {"둘째 주", "2026-12-09..2026-12-10", "vagueDate"},
                        {"마지막 주 금요일", "2026-12-25..2026-12-26"},
                        {"다섯째 주 금요일", "2026-12-01..2026-12-02", "vagueDate"},
                        {"첫째 주 월요일", "2027-01-04..2027-01-05", "pastDateRolledForward"},
                        {"다음 달 첫째 주 월요일", "2027-01-04..2027-01-05"},
                        {"3월 둘째 주 금요일", "2027-03-12..2027-03-13"},
                        // A named month or an offset is not rolled: a past day is kept.
                        {"12월 첫째 주 월요일", "2026-12-07..2026-12-08", "pastDateKept"},
                        {"이번 달 첫째 주", "2026-12-02..2026-12-03", "vagueDate pastDateKept"},
                        {"지난 달 다섯째 주 금요일", "2026-11-01..2026-11-02", "vagueDate"},
                    });
}

TEST(DateExpressionDays, WeekStartSundayAgainstMonday) {
    // now: Sunday 2026-12-13 10:00
    const LocalDateTime now = dt(2026, 12, 13, 10, 0);
    // Today is the last day of a Monday week, so 다음 주 월요일 is already tomorrow, the 14th. Under a
    // Sunday start it would be the 21st, hence ambiguousWeek in both tables. Several weekdays
    // joined to a week word become one span from the first to the last, so 월수금 runs from the 14th
    // through the 18th, unlike a bare 월수금, which names a single day.
    expect_readings(context(now, monday),
                    {
                        {"다음 주 월요일", "2026-12-14..2026-12-15", "ambiguousWeek"},
                        {"다음 주", "2026-12-20..2026-12-21", "vagueDate"},
                        {"다다음 주 월요일", "2026-12-21..2026-12-22"},
                        {"이번 주 월요일", "2026-12-07..2026-12-08", "pastDateKept"},
                        {"주말", "2026-12-12..2026-12-14", "vagueDate", true},
                        {"일요일", "2026-12-20..2026-12-21", "sameWeekdayNextWeek"},
                        {"다음 주 월수금", "2026-12-14..2026-12-19", "ambiguousWeek", true},
                    },
                    true);
    // The week now runs from the 13th to the 19th, so 이번 주 월요일 lies ahead and needs no
    // pastDateKept. 주말 does not follow the week start: it is still Saturday the 12th and Sunday
    // the 13th.
    expect_readings(
        context(now, sunday),
        {
            {"다음 주 월요일", "2026-12-21..2026-12-22", "ambiguousWeek"},
            {"이번 주 월요일", "2026-12-14..2026-12-15"},
            {"이번 주 토일", "2026-12-13..2026-12-20", "", true},  // Sunday first, Saturday last
            {"주말", "2026-12-12..2026-12-14", "vagueDate", true},
            {"첫째 주", "2026-12-27..2026-12-28", "pastDateRolledForward vagueDate"},
        });
}

// The fixed date replaces spoken day words, and fixedDateKept reports that only when there was one
// to replace. The clock is still used. Text without a day also gets the fixed date as a whole day,
// and a duration without a clock does not shorten it.
TEST(DateExpressionDays, FixedDateWins) {
    // now: Friday 2026-12-11 10:00, fixed date 2026-12-20
    expect_readings(context(dt(2026, 12, 11, 10, 0), monday, d(2026, 12, 20)),
                    {
                        {"내일 3시", "2026-12-20 15:00..2026-12-20 16:00",
                         "fixedDateKept meridiemGuessed defaultDuration"},
                        {"다음 주 월수금", "2026-12-20..2026-12-21", "fixedDateKept"},
                        {"회의", "2026-12-20..2026-12-21"},
                        {"2시간", "2026-12-20..2026-12-21"},
                    });
    // The fixed date is today: a guessed past hour still flips, but never rolls.
    expect_readings(context(dt(2026, 12, 11, 23, 30), monday, d(2026, 12, 11)),
                    {
                        {"11시", "2026-12-11 23:00..2026-12-12 00:00",
                         "meridiemGuessed meridiemFlippedPast defaultDuration"},
                    });
}

// A timing needs a day or a clock on the start side. Durations, counts, reminders and a lone end
// side do not supply one. In 내일부터 3월까지 the month is kept as a search bound and not as an end day,
// so the timing covers tomorrow alone.
TEST(DateExpressionDays, NoDayNoTiming) {
    // now: Friday 2026-12-11 10:00
    expect_readings(context(dt(2026, 12, 11, 10, 0)),
                    {
                        {"", "none"},
                        {"회의", "none"},
                        {"2시간", "none"},
                        {"종일", "none"},
                        {"하루 종일", "none"},
                        {"3번 반복", "none"},
                        {"~ 내일", "none"},
                        {"내일부터 3월까지", "2026-12-12..2026-12-13"},
                        {"회의 10분 전 알림", "none"},
                    });
}

// ---- Arithmetic at the edges of the valid years -------------------------------------------

TEST(DateExpressionLimits, MovesPastTheLastYearFailWithDateOutOfRange) {
    // 9999-12-31 is a Friday, so even 토요일 falls outside the valid years. 11월 is over and would
    // need the year 10000, and 오전 9시 has passed with its half stated, so it can only move to the
    // next day.
    const auto ctx = context(dt(9999, 12, 31, 10, 0));
    for (const char* line : {"내일", "다음 주", "다음 주 월요일", "다음 달", "다음 달 초", "11월",
                             "9999일 뒤", "토요일", "오전 9시", "첫째 주"}) {
        SCOPED_TRACE(line);
        const Read r = read_line(line, ctx);
        EXPECT_NE(r.error, "");
    }
    // A month day whose next year does not exist names no date; no failure.
    EXPECT_EQ(read_line("3월 5일", ctx).timing, "none");
    // Here the half is open: 3시 is guessed as 15:00, which is still ahead of 10:00, so the timing
    // fits on the last day.
    EXPECT_EQ(read_line("3시", ctx).timing, "9999-12-31 15:00..9999-12-31 16:00");
    // The same check at the lower edge: one week or one month back leaves the valid years.
    const auto first = context(dt(-9999, 1, 1, 10, 0));
    EXPECT_NE(read_line("지난 주", first).error, "");
    EXPECT_NE(read_line("지난 달", first).error, "");
}

TEST(DateExpressionLimits, HugeOffsetsFailWithoutOverflow) {
    const auto ctx = context(dt(2026, 12, 11, 10, 0));
    // The extreme offsets are built directly as slots. Signed overflow is undefined in C++, and
    // 2147483647 weeks times 7 is far beyond int32_t, so the arithmetic has to widen or check the
    // range before it reaches a calendar date. Both signs are covered because subtraction can
    // overflow too.
    constexpr int32_t most = std::numeric_limits<int32_t>::max();
    constexpr int32_t least = std::numeric_limits<int32_t>::min();
    const std::vector<date::DaySlot> slots{
        date::DayOffset{most},
        date::DayOffset{least},
        date::WeekOffset{most, uint8_t{1}},
        date::WeekOffset{least, uint8_t{1}},
        date::MonthOffset{most},
        date::MonthPart{scan::MonthPart::Part::end, least},
        date::MonthDay{0, 5, most, std::nullopt, std::nullopt},
        date::OrdinalWeek{1, std::nullopt, least, std::nullopt},
    };
    for (const date::DaySlot& slot : slots) {
        std::vector<Assumption> assumptions;
        const auto r = date::parse_date_clause(slot, ctx, assumptions);
        // error() may be read only after a failure. ASSERT leaves the whole test at the first slot
        // that succeeds, so later slots are then not tried.
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().kind, ParseError::Kind::DateOutOfRange);
    }
    // A lone week word of 2^31 - 1 weeks goes through the start-day rule.
    const std::vector<scan::Piece> pieces{
        {0, 1, scan::WeekOffset{most}, scan::Particle::none, false}};
    std::vector<Assumption> assumptions;
    const auto r = date::parse_date_expression(pieces, ctx, assumptions);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().kind, ParseError::Kind::DateOutOfRange);
}

TEST(DateExpressionLimits, ImpossibleNamedMonthFails) {
    std::vector<Assumption> assumptions;
    // A named month of 13 in an ordinal week is a hard error, whereas 13월 5일 as a month day just
    // yields no timing. The error is compared as a whole, so its text 달 is part of what is fixed
    // here.
    const auto r =
        date::parse_date_clause(date::OrdinalWeek{1, std::nullopt, std::nullopt, uint8_t{13}},
                                context(dt(2026, 12, 11, 10, 0)), assumptions);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), invalid_date_time("달"));
}

}  // namespace
}  // namespace core
