// Recurrence: the rule and the timing of its first occurrence.
#include "date/recurrence.h"

#include <gtest/gtest.h>

#include <optional>

#include "date_reading_text.h"

namespace core {
namespace {

using namespace testing_text;

struct RecurrenceCase {
    const char* line;
    const char* timing;
    const char* recurrence;
    const char* assumptions = "";
};

void expect_recurrences(const date::DateContext& ctx, std::initializer_list<RecurrenceCase> cases) {
    for (const RecurrenceCase& c : cases) {
        SCOPED_TRACE(c.line);
        const Read r = read_line(c.line, ctx);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.timing, c.timing);
        EXPECT_EQ(r.recurrence, c.recurrence);
        EXPECT_EQ(r.assumptions, c.assumptions);
    }
}

TEST(Recurrence, FridayMorning) {
    // now: Friday 2026-12-11 10:00, default duration 60
    expect_recurrences(
        context(dt(2026, 12, 11, 10, 0)),
        {
            {"매일", "2026-12-11..2026-12-12", "daily x1"},
            {"매일 9시", "2026-12-12 09:00..2026-12-12 10:00", "daily x1",
             "meridiemGuessed defaultDuration"},
            {"매일 11시", "2026-12-11 11:00..2026-12-11 12:00", "daily x1",
             "meridiemGuessed defaultDuration"},
            {"매일 10시", "2026-12-11 10:00..2026-12-11 11:00", "daily x1",
             "meridiemGuessed defaultDuration"},
            {"매일 새벽", "2026-12-12 05:00..2026-12-12 06:00", "daily x1",
             "vagueTime defaultDuration"},
            {"매일 밤 1시", "2026-12-12 01:00..2026-12-12 02:00", "daily x1", "defaultDuration"},
            {"매일 자정", "2026-12-12 00:00..2026-12-12 01:00", "daily x1", "defaultDuration"},
            {"매주 월요일", "2026-12-14..2026-12-15", "weekly x1 on mo"},
            {"매주 금요일", "2026-12-11..2026-12-12", "weekly x1 on fr"},
            {"매주 금요일 9시", "2026-12-18 09:00..2026-12-18 10:00", "weekly x1 on fr",
             "meridiemGuessed defaultDuration"},
            {"매주 월수금", "2026-12-11..2026-12-12", "weekly x1 on mo we fr"},
            {"매주 월수금 9시", "2026-12-14 09:00..2026-12-14 10:00", "weekly x1 on mo we fr",
             "meridiemGuessed defaultDuration"},
            {"매주 9시", "2026-12-12 09:00..2026-12-12 10:00", "weekly x1",
             "meridiemGuessed defaultDuration"},
            {"매달 9시", "2027-01-11 09:00..2027-01-11 10:00", "monthly x1 day 11",
             "meridiemGuessed defaultDuration"},
            {"매년 9시", "2027-12-11 09:00..2027-12-11 10:00", "yearly x1",
             "meridiemGuessed defaultDuration"},
            {"매달 15일", "2026-12-15..2026-12-16", "monthly x1 day 15"},
            {"매월 10일", "2027-01-10..2027-01-11", "monthly x1 day 10"},
            {"매달 말일", "2026-12-31..2027-01-01", "monthly x1 day -1"},
            {"매년 3월 5일", "2027-03-05..2027-03-06", "yearly x1"},
            {"매년 12월 25일", "2026-12-25..2026-12-26", "yearly x1"},
            {"격주", "2026-12-11..2026-12-12", "weekly x2"},
            {"격주 금요일 9시", "2026-12-18 09:00..2026-12-18 10:00", "weekly x2 on fr",
             "meridiemGuessed defaultDuration"},
            {"평일 마다", "2026-12-11..2026-12-12", "weekly x1 on mo tu we th fr"},
            {"3일마다", "none", "daily x3"},
            {"3일마다 9시", "2026-12-12 09:00..2026-12-12 10:00", "daily x3",
             "meridiemGuessed defaultDuration"},
            {"내일 3일마다", "2026-12-11..2026-12-12", "daily x3"},
            {"1일마다", "2026-12-11..2026-12-12", "daily x1"},
            {"매일 10번 반복", "2026-12-11..2026-12-12", "daily x1 count 10"},
            // A stated end holds for each occurrence.
            {"매일 3시부터 5시까지", "2026-12-11 15:00..2026-12-11 17:00", "daily x1",
             "meridiemGuessed"},
            {"매일 3시 2시간", "2026-12-11 15:00..2026-12-11 17:00", "daily x1", "meridiemGuessed"},
            // The day before the repetition bounds its start.
            {"3월 5일부터 매주 화요일", "2027-03-09..2027-03-10", "weekly x1 on tu",
             "pastDateRolledForward"},
            {"매주 월 회의", "2026-12-14..2026-12-15", "weekly x1 on mo"},
        });
}

TEST(Recurrence, EndDatesAndCounts) {
    // now: Friday 2026-12-11 10:00
    expect_recurrences(
        context(dt(2026, 12, 11, 10, 0)),
        {
            {"매주 월요일 1월 31일까지", "2026-12-14..2026-12-15",
             "weekly x1 on mo until 2027-01-31"},
            {"매주 월요일 12월 31일까지", "2026-12-14..2026-12-15",
             "weekly x1 on mo until 2026-12-31"},
            {"매주 월요일 20일까지", "2026-12-14..2026-12-15", "weekly x1 on mo until 2026-12-20"},
            {"매주 월요일 5일까지", "2026-12-14..2026-12-15", "weekly x1 on mo until 2027-01-05"},
            {"매주 월요일 3월까지", "2026-12-14..2026-12-15", "weekly x1 on mo until 2027-03-31"},
            {"매주 월요일 2월까지", "2026-12-14..2026-12-15", "weekly x1 on mo until 2027-02-28"},
            {"매년 3월", "2026-12-11..2026-12-12", "yearly x1 until 2027-03-31"},
            {"매일 12월", "2026-12-11..2026-12-12", "daily x1 until 2026-12-31"},
            {"매주 월요일 2월 30일까지", "2026-12-14..2026-12-15", "weekly x1 on mo"},
            {"매일 5번 반복 3월까지", "2026-12-11..2026-12-12",
             "daily x1 until 2027-03-31 count 5"},
        });
}

// Any day word with 까지 on a repeat is its last day: a month's or week's end, a month part,
// the month's last day, a weekday or a day offset. A count may stand before the repeat word.
TEST(Recurrence, EndBoundsOfAnyFormAndCountsBeforeTheRepeat) {
    // now: Friday 2026-12-11 10:00
    expect_recurrences(
        context(dt(2026, 12, 11, 10, 0)),
        {
            {"매주 화목 3월 말까지", "2026-12-15..2026-12-16",
             "weekly x1 on tu th until 2027-03-31"},
            {"매주 월요일 말일까지", "2026-12-14..2026-12-15", "weekly x1 on mo until 2026-12-31"},
            {"매일 다음 달까지", "2026-12-11..2026-12-12", "daily x1 until 2027-01-31"},
            {"매일 다음 주까지", "2026-12-11..2026-12-12", "daily x1 until 2026-12-20"},
            {"매주 수요일 다음 달 말까지", "2026-12-16..2026-12-17",
             "weekly x1 on we until 2027-01-31"},
            {"매일 수요일까지", "2026-12-11..2026-12-12", "daily x1 until 2026-12-16"},
            {"매주 금요일 내년까지", "2026-12-11..2026-12-12", "weekly x1 on fr until 2027-12-31"},
            {"8회 매주 월요일", "2026-12-14..2026-12-15", "weekly x1 on mo count 8"},
            {"총 5회 매일", "2026-12-11..2026-12-12", "daily x1 count 5"},
        });
}

// Two or more weekdays with a clock range and no other day repeat weekly from the first such
// day to come; a span of days said before its clock repeats daily through its last day.
TEST(Recurrence, WeekdaysWithHoursAndSpansWithHours) {
    // now: Friday 2026-12-11 10:00
    expect_recurrences(
        context(dt(2026, 12, 11, 10, 0)),
        {
            {"화목 9시-10시", "2026-12-15 09:00..2026-12-15 10:00", "weekly x1 on tu th",
             "meridiemGuessed"},
            {"월수금 10시~11시", "2026-12-11 10:00..2026-12-11 11:00", "weekly x1 on mo we fr",
             "meridiemGuessed"},
            {"월 수 금 7시~8시", "2026-12-14 07:00..2026-12-14 08:00", "weekly x1 on mo we fr",
             "meridiemGuessed"},
            {"12/14~12/16 오전 9시~오후 6시", "2026-12-14 09:00..2026-12-14 18:00",
             "daily x1 until 2026-12-16"},
            {"12월 20일부터 22일까지 아침 6시", "2026-12-20 06:00..2026-12-20 07:00",
             "daily x1 until 2026-12-22", "defaultDuration"},
            {"12/12~12/13 오후 2시", "2026-12-12 14:00..2026-12-12 15:00",
             "daily x1 until 2026-12-13", "defaultDuration"},
            // One weekday, or a clock without its range, stays one day.
            {"화목 9시", "2026-12-15 09:00..2026-12-15 10:00", "none",
             "meridiemGuessed defaultDuration"},
            {"목 2~4시", "2026-12-17 14:00..2026-12-17 16:00", "none", "meridiemGuessed"},
        });
}

// A monthly rule keeps the weekday with its place in the month; other rules decline it.
TEST(Recurrence, OrdinalWeekdays) {
    // now: Friday 2026-12-11 10:00
    expect_recurrences(
        context(dt(2026, 12, 11, 10, 0)),
        {
            {"매달 첫째 주 월요일", "2027-01-04..2027-01-05", "monthly x1 on mo1"},
            {"매주 첫째 월요일", "2027-01-04..2027-01-05", "none", "unsupportedRecurrence"},
            {"매년 마지막 주 금요일", "2026-12-25..2026-12-26", "none", "unsupportedRecurrence"},
            {"매달 둘째 주 금요일", "2026-12-11..2026-12-12", "monthly x1 on fr2"},
            {"매달 둘째 주 금요일 9시", "2027-01-08 09:00..2027-01-08 10:00", "monthly x1 on fr2",
             "meridiemGuessed defaultDuration"},
            // No fifth Friday in December: the first month that has one.
            {"매달 다섯째 주 금요일", "2027-01-29..2027-01-30", "monthly x1 on fr5"},
            // An ordinal without a weekday is only vague.
            {"매달 첫째 주", "2026-12-11..2026-12-12", "monthly x1 day 11", "vagueDate"},
            {"매달 첫째 주 9시", "2027-01-11 09:00..2027-01-11 10:00", "monthly x1 day 11",
             "meridiemGuessed vagueDate defaultDuration"},
        });
}

TEST(Recurrence, MonthEndsAndLeapDays) {
    // now: Thursday 2026-11-05 10:00
    expect_recurrences(context(dt(2026, 11, 5, 10, 0)),
                       {
                           {"매달 31일", "2026-12-31..2027-01-01", "monthly x1 day 31"},
                           {"매달 말일", "2026-11-30..2026-12-01", "monthly x1 day -1"},
                           {"매년 2월 29일", "none", "yearly x1"},
                           {"매달 3월 40일", "none", "monthly x1 day 32"},
                       });
    // now: Monday 2028-01-10 10:00, a leap year
    expect_recurrences(context(dt(2028, 1, 10, 10, 0)),
                       {
                           {"매년 2월 29일", "2028-02-29..2028-03-01", "yearly x1"},
                           {"매달 30일", "2028-01-30..2028-01-31", "monthly x1 day 30"},
                       });
    // now: Wednesday 2028-03-01 10:00: 29 February has passed, 2029 has none
    expect_recurrences(context(dt(2028, 3, 1, 10, 0)), {
                                                           {"매년 2월 29일", "none", "yearly x1"},
                                                       });
    // now: Sunday 2027-01-31 10:00: the rule keeps the anchor's day, February lacks it
    expect_recurrences(context(dt(2027, 1, 31, 10, 0)),
                       {
                           {"매달 9시", "2027-03-31 09:00..2027-03-31 10:00", "monthly x1 day 31",
                            "meridiemGuessed defaultDuration"},
                       });
}

TEST(Recurrence, AnchorIsTheFixedDate) {
    // now: Friday 2026-12-11 10:00, fixed date 2026-12-20 (a Sunday)
    expect_recurrences(context(dt(2026, 12, 11, 10, 0), Weekday::monday, d(2026, 12, 20)),
                       {
                           {"매일", "2026-12-20..2026-12-21", "daily x1"},
                           {"매일 9시", "2026-12-20 09:00..2026-12-20 10:00", "daily x1",
                            "meridiemGuessed defaultDuration"},
                           {"매주 월요일", "2026-12-21..2026-12-22", "weekly x1 on mo"},
                           {"매달 9시", "2026-12-20 09:00..2026-12-20 10:00", "monthly x1 day 20",
                            "meridiemGuessed defaultDuration"},
                           {"내일 매일", "2026-12-20..2026-12-21", "daily x1", "fixedDateKept"},
                           {"3일마다", "none", "daily x3"},
                       });
}

TEST(Recurrence, StartBoundBeforeTheRepetition) {
    // now: Friday 2026-12-11 10:00. X부터 before the repetition word: the first occurrence on
    // or after the first day X names; the clock after it still applies.
    expect_recurrences(
        context(dt(2026, 12, 11, 10, 0)),
        {
            {"내일부터 매일", "2026-12-12..2026-12-13", "daily x1"},
            {"다음 주부터 매일 6시", "2026-12-14 18:00..2026-12-14 19:00", "daily x1",
             "meridiemGuessed defaultDuration"},
            {"다음 주부터 매일 아침 6시", "2026-12-14 06:00..2026-12-14 07:00", "daily x1",
             "defaultDuration"},
            {"이번 주부터 매주 수요일", "2026-12-16..2026-12-17", "weekly x1 on we"},
            {"1월부터 매주 수요일", "2027-01-06..2027-01-07", "weekly x1 on we"},
            {"다음 달부터 매달", "2027-01-01..2027-01-02", "monthly x1 day 1"},
            {"1월 15일부터 매월 말일", "2027-01-31..2027-02-01", "monthly x1 day -1",
             "pastDateRolledForward"},
            {"다음 주 수요일부터 격주 9시", "2026-12-16 09:00..2026-12-16 10:00", "weekly x2",
             "meridiemGuessed defaultDuration"},
            {"월요일부터 화요일마다", "2026-12-15..2026-12-16", "weekly x1 on tu"},
            {"지난 주부터 매일", "2026-12-11..2026-12-12", "daily x1"},
            {"1월부터 3월까지 매주 월요일", "2027-01-04..2027-01-05",
             "weekly x1 on mo until 2027-03-31"},
            {"내일부터 3일마다", "2026-12-12..2026-12-13", "daily x3"},
            // After the repetition word a month with 부터 is still where the rule starts.
            {"매주 수요일 1월부터", "2027-01-06..2027-01-07", "weekly x1 on we"},
        });
    // With a fixed date the bound is kept out like any day word.
    expect_recurrences(context(dt(2026, 12, 11, 10, 0), Weekday::monday, d(2026, 12, 20)),
                       {
                           {"1월부터 매일", "2026-12-20..2026-12-21", "daily x1", "fixedDateKept"},
                       });
}

TEST(Recurrence, EachOccurrenceKeepsTheStatedEnd) {
    // now: Friday 2026-12-11 10:00. The end clock ends every occurrence, as it ends a single
    // event; a day on the end side is not used.
    expect_recurrences(
        context(dt(2026, 12, 11, 10, 0)),
        {
            {"매주 목요일 오후 2시부터 4시까지", "2026-12-17 14:00..2026-12-17 16:00",
             "weekly x1 on th"},
            {"매주 수요일 저녁 7시~9시", "2026-12-16 19:00..2026-12-16 21:00", "weekly x1 on we"},
            {"매주 화요일 10:00-11:30", "2026-12-15 10:00..2026-12-15 11:30", "weekly x1 on tu"},
            {"매일 아침 7-8시", "2026-12-12 07:00..2026-12-12 08:00", "daily x1"},
            {"매달 15일 2시부터 3시까지", "2026-12-15 14:00..2026-12-15 15:00", "monthly x1 day 15",
             "meridiemGuessed"},
            {"매주 금요일 밤 11시부터 새벽 1시까지", "2026-12-11 23:00..2026-12-12 01:00",
             "weekly x1 on fr", "endBeforeStartFixed"},
            {"매일 9시부터 내일 5시까지", "2026-12-12 09:00..2026-12-12 17:00", "daily x1",
             "meridiemGuessed"},
            {"매주 월요일 9시부터 2시간", "2026-12-14 09:00..2026-12-14 11:00", "weekly x1 on mo",
             "meridiemGuessed"},
        });
}

TEST(Recurrence, UntilMonthPastTheLastYearFails) {
    const auto ctx = context(dt(9999, 12, 11, 10, 0));
    const Read r = read_line("매주 월요일 3월까지", ctx);
    EXPECT_EQ(r.error, "반복 끝");
    EXPECT_EQ(read_line("매주 월요일 12월까지", ctx).recurrence,
              "weekly x1 on mo until 9999-12-31");
    EXPECT_NE(read_line("매일 밤 11시 2시간", context(dt(9999, 12, 31, 23, 30))).error, "");
}

}  // namespace
}  // namespace core
