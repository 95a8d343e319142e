// Spans, durations and ranges: where a reading ends.
#include "date/span.h"

#include <gtest/gtest.h>

#include "date_reading_text.h"

namespace core {
namespace {

using namespace testing_text;

TEST(TimedEnd, RangesAndDurations) {
    // now: Friday 2026-12-11 10:00, default duration 60
    expect_readings(
        context(dt(2026, 12, 11, 10, 0)),
        {
            {"3시부터 5시까지", "2026-12-11 15:00..2026-12-11 17:00", "meridiemGuessed", true},
            {"3시~5시", "2026-12-11 15:00..2026-12-11 17:00", "meridiemGuessed", true},
            {"3시 ~ 5시", "2026-12-11 15:00..2026-12-11 17:00", "meridiemGuessed", true},
            {"3시 – 5시", "2026-12-11 15:00..2026-12-11 17:00", "meridiemGuessed", true},
            // Between two clocks a hyphen is a range mark too.
            {"3시-5시", "2026-12-11 15:00..2026-12-11 17:00", "meridiemGuessed", true},
            {"5시까지", "2026-12-11 17:00..2026-12-11 18:00", "meridiemGuessed defaultDuration"},
            {"10시부터 2시까지", "2026-12-11 10:00..2026-12-11 14:00", "meridiemGuessed", true},
            {"내일 오전 9시부터 9시까지", "2026-12-12 09:00..2026-12-12 21:00", "", true},
            {"내일 8시부터 7시까지", "2026-12-12 08:00..2026-12-12 19:00", "meridiemGuessed", true},
            {"3시 2시간", "2026-12-11 15:00..2026-12-11 17:00", "meridiemGuessed", true},
            {"3시부터 2시간", "2026-12-11 15:00..2026-12-11 17:00", "meridiemGuessed", true},
            {"2시간 동안 3시", "2026-12-11 15:00..2026-12-11 17:00", "meridiemGuessed", true},
            {"3시 2시간 반", "2026-12-11 15:00..2026-12-11 17:30", "meridiemGuessed", true},
            {"3시부터 6시까지 2시간", "2026-12-11 15:00..2026-12-11 18:00", "meridiemGuessed",
             true},
            {"저녁 ~ 10시", "2026-12-11 19:00..2026-12-11 22:00", "vagueTime", true},
            {"저녁부터 2시간", "2026-12-11 19:00..2026-12-11 21:00", "vagueTime", true},
            // A bare period on the end side is not an end.
            {"오후 3시부터 저녁까지", "2026-12-11 15:00..2026-12-11 16:00", "defaultDuration"},
            {"3시부터 오후 5시까지", "2026-12-11 15:00..2026-12-11 17:00", "meridiemGuessed", true},
        });
}

TEST(TimedEnd, SharedHourRanges) {
    // now: Friday 2026-12-11 10:00. The first hour of 「3~4시」 shares its 시 and day period
    // with the second, which is the first such hour after the start, up to a day on.
    expect_readings(
        context(dt(2026, 12, 11, 10, 0)),
        {
            {"2-3시", "2026-12-11 14:00..2026-12-11 15:00", "meridiemGuessed", true},
            {"오후 3~4시", "2026-12-11 15:00..2026-12-11 16:00", "", true},
            {"오전 10~12시", "2026-12-11 10:00..2026-12-11 12:00", "", true},
            {"밤 11~1시", "2026-12-11 23:00..2026-12-12 01:00", "", true},
            {"밤 10-12시", "2026-12-11 22:00..2026-12-12 00:00", "", true},
            {"13:00-14:30", "2026-12-11 13:00..2026-12-11 14:30", "", true},
            {"3-4pm", "2026-12-11 15:00..2026-12-11 16:00", "", true},
            {"11-1pm", "2026-12-11 11:00..2026-12-11 13:00", "", true},
            // Two hours each with its 시 keep the rule of 1.123.
            {"밤 11시~1시", "2026-12-11 23:00..2026-12-12 01:00", "endBeforeStartFixed", true},
        });
}

TEST(TimedEnd, EndThatFixesItsHourKeepsTheStartsHalf) {
    // now: Friday 2026-12-11 16:20. A guessed start is not moved past an end that fixes its
    // hour on the dial (exact, am/pm or a day period) on the start's day.
    expect_readings(
        context(dt(2026, 12, 11, 16, 20)),
        {
            {"9:30부터 11:00까지", "2026-12-12 09:30..2026-12-12 11:00",
             "meridiemGuessed pastDateRolledForward", true},
            {"9시부터 오후 3시까지", "2026-12-12 09:00..2026-12-12 15:00",
             "meridiemGuessed pastDateRolledForward", true},
            {"오늘 10시부터 15:00까지", "2026-12-11 10:00..2026-12-11 15:00", "meridiemGuessed",
             true},
            // A plain end, or a fixed one the flipped start still precedes, keeps the flip.
            {"9시부터 8시까지", "2026-12-11 21:00..2026-12-12 08:00",
             "meridiemGuessed meridiemFlippedPast endBeforeStartFixed", true},
            {"오늘 9시부터 23:00까지", "2026-12-11 21:00..2026-12-11 23:00",
             "meridiemGuessed meridiemFlippedPast", true},
            {"9:30 부터 11:00", "2026-12-12 09:30..2026-12-12 11:00",
             "meridiemGuessed pastDateRolledForward", true},
            {"3시에서 5시까지", "2026-12-12 15:00..2026-12-12 17:00",
             "meridiemGuessed pastDateRolledForward", true},
        });
}

TEST(TimedEnd, EndBeforeStart) {
    // now: Friday 2026-12-11 10:00, default duration 60
    expect_readings(context(dt(2026, 12, 11, 10, 0)),
                    {
                        {"내일 2시부터 1시까지", "2026-12-12 14:00..2026-12-13 13:00",
                         "meridiemGuessed endBeforeStartFixed", true},
                        {"3시부터 3시까지", "2026-12-11 15:00..2026-12-12 15:00",
                         "meridiemGuessed endBeforeStartFixed", true},
                        {"밤 11시부터 1시까지", "2026-12-11 23:00..2026-12-12 01:00",
                         "endBeforeStartFixed", true},
                        {"밤 11시부터 새벽 1시까지", "2026-12-11 23:00..2026-12-12 01:00",
                         "endBeforeStartFixed", true},
                        {"밤 11시부터 밤 1시까지", "2026-12-11 23:00..2026-12-12 01:00", "", true},
                        {"오후 3시부터 15:00까지", "2026-12-11 15:00..2026-12-12 15:00",
                         "endBeforeStartFixed", true},
                        // A said end day is never corrected; the validator rejects what is wrong.
                        {"3시부터 다음 날 2시까지", "2026-12-11 15:00..2026-12-12 14:00",
                         "meridiemGuessed", true},
                        {"모레 3시부터 내일 5시까지", "2026-12-13 15:00..2026-12-12 17:00",
                         "meridiemGuessed", true},
                        {"3시부터 다음 날 자정까지", "2026-12-11 15:00..2026-12-13 00:00",
                         "meridiemGuessed", true},
                    });
}

TEST(TimedEnd, DefaultDurationOfADay) {
    // now: Friday 2026-12-11 10:00, default duration 1440
    expect_readings(
        context(dt(2026, 12, 11, 10, 0), Weekday::monday, std::nullopt, 1440),
        {
            {"3시", "2026-12-11 15:00..2026-12-12 15:00", "meridiemGuessed defaultDuration"},
        });
    // A default of 0 ends where it starts.
    expect_readings(
        context(dt(2026, 12, 11, 10, 0), Weekday::monday, std::nullopt, 0),
        {
            {"3시", "2026-12-11 15:00..2026-12-11 15:00", "meridiemGuessed defaultDuration"},
        });
}

TEST(AllDaySpan, DaysAndWeekdays) {
    // now: Friday 2026-12-11 10:00, week start Monday
    expect_readings(
        context(dt(2026, 12, 11, 10, 0)),
        {
            {"2시간", "none"},
            {"3시간 뒤", "none"},
            {"30분", "none"},
            {"하루 종일", "none"},
            {"내일 2시간", "2026-12-12..2026-12-13"},
            {"내일 하루 종일", "2026-12-12..2026-12-13"},
            {"내일부터 모레까지", "2026-12-12..2026-12-14", "", true},
            {"내일부터 내일까지", "2026-12-12..2026-12-13", "", true},
            {"모레부터 내일까지", "2026-12-13..2026-12-14"},
            {"20일~22일", "2026-12-20..2026-12-23", "", true},
            {"12월 20일부터 1월 5일까지", "2026-12-20..2027-01-06", "", true},
            {"내일부터 5일까지", "2026-12-12..2026-12-13"},
            {"3월 30일부터 5일까지", "2027-03-30..2027-03-31", "pastDateRolledForward"},
            {"3월 5일부터 7일까지", "2027-03-05..2027-03-08", "pastDateRolledForward", true},
            // A clock after the span holds on each of its days: the first one's hours (the
            // daily rule through 7 March is read by the recurrence tests).
            {"3월 5일부터 7일까지 3시", "2027-03-05 15:00..2027-03-05 16:00",
             "pastDateRolledForward meridiemGuessed defaultDuration"},
            {"내일부터 다음 주까지", "2026-12-12..2026-12-19", "", true},
            {"다음 주 월수금", "2026-12-14..2026-12-19", "", true},
            {"다음 주 화목", "2026-12-15..2026-12-18", "", true},
            {"다음 주 월수금 3시", "2026-12-14 15:00..2026-12-14 16:00",
             "meridiemGuessed defaultDuration"},
            {"저녁부터 10시까지", "none"},
            {"내일 오후부터 5시까지", "2026-12-12..2026-12-13"},
        });
}

TEST(AllDaySpan, WeekdayEndFollowsTheStart) {
    // now: Friday 2026-12-11 10:00, week start Monday. A weekday at the end of a range is
    // the first such day on or after the start; bare weekdays in a row are a span.
    expect_readings(
        context(dt(2026, 12, 11, 10, 0)),
        {
            {"월요일부터 수요일까지", "2026-12-14..2026-12-17", "", true},
            {"다음 주 월요일부터 수요일까지", "2026-12-14..2026-12-17", "", true},
            {"토요일부터 화요일까지", "2026-12-12..2026-12-16", "", true},
            {"이번 주 수요일부터 월요일까지", "2026-12-09..2026-12-15", "pastDateKept", true},
            {"월요일부터 월요일까지", "2026-12-14..2026-12-15", "", true},
            {"월~수", "2026-12-14..2026-12-17", "", true},
            {"수요일 - 금", "2026-12-16..2026-12-19", "", true},
            {"목금", "2026-12-17..2026-12-19", "", true},
            {"토일", "2026-12-12..2026-12-14", "", true},
            {"월화수목금", "2026-12-14..2026-12-19", "", true},
            {"월수", "2026-12-14..2026-12-15"},
            {"목금 3시", "2026-12-17 15:00..2026-12-17 16:00", "meridiemGuessed defaultDuration"},
            {"월요일 9시부터 수요일 6시까지", "2026-12-14 09:00..2026-12-16 18:00",
             "meridiemGuessed", true},
        });
}

TEST(AllDaySpan, WeekdaySpanWithSundayWeekStart) {
    // now: Friday 2026-12-11 10:00, week start Sunday: the week runs Sunday to Saturday
    expect_readings(context(dt(2026, 12, 11, 10, 0), Weekday::sunday),
                    {
                        {"다음 주 월수금", "2026-12-14..2026-12-19", "", true},
                        {"다음 주 월일", "2026-12-13..2026-12-15", "", true},
                        {"다음 주 토일", "2026-12-13..2026-12-20", "", true},
                    });
    // week start Monday: 일 is the week's last day
    expect_readings(context(dt(2026, 12, 11, 10, 0), Weekday::monday),
                    {
                        {"다음 주 월일", "2026-12-14..2026-12-21", "", true},
                        {"다음 주 토일", "2026-12-19..2026-12-21", "", true},
                    });
}

TEST(AllDaySpan, FixedDateKeepsTheEndFromToday) {
    // now: Friday 2026-12-11 10:00, fixed date 2026-12-20
    expect_readings(
        context(dt(2026, 12, 11, 10, 0), Weekday::monday, d(2026, 12, 20)),
        {
            {"3시부터 내일 5시까지", "2026-12-20 15:00..2026-12-12 17:00", "meridiemGuessed", true},
            {"~ 12월 25일", "2026-12-20..2026-12-26", "", true},
            {"~ 내일", "2026-12-20..2026-12-21"},
        });
}

TEST(TimedEnd, FailsPastTheLastYear) {
    const auto ctx = context(dt(9999, 12, 31, 22, 0), Weekday::monday, std::nullopt, 1440);
    EXPECT_NE(read_line("밤 11시", ctx).error, "");
    EXPECT_NE(read_line("밤 11시 2시간", ctx).error, "");
    EXPECT_NE(read_line("밤 11시부터 1시까지", ctx).error, "");
    EXPECT_EQ(read_line("밤 10시 30분", context(dt(9999, 12, 31, 22, 0))).timing,
              "9999-12-31 22:30..9999-12-31 23:30");
}

}  // namespace
}  // namespace core
