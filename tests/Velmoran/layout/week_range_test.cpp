// The shown week: which seven days, by the first weekday; its paging, title and now minute; and
// the timeline minute of an instant, which follows the wall clock.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "WeekFixtures.h"
#include "layout/SpokenTitle.h"
#include "layout/WeekRange.h"

namespace velmoran {
namespace {

using testsupport::calendarIn;
using testsupport::wall;
using testsupport::weekHolding;

// Each row gives an instant as Seoul wall-clock time, `day` at `hour`:`minute`, and in `first` the
// date on which the week holding it must begin.
struct ContainingCase {
    const char* name;
    // Weekdays count from 1 for Sunday to 7 for Saturday, so 2 is a Monday-first week.
    int firstWeekday;
    QDate day;
    int hour;
    int minute;
    QDate first;
};

class WeekContaining : public ::testing::TestWithParam<ContainingCase> {};

TEST_P(WeekContaining, StartsOnTheFirstWeekday) {
    const ContainingCase& c = GetParam();
    const Calendar seoul = calendarIn("Asia/Seoul", c.firstWeekday);
    const WeekRange week = WeekRange::containing(wall(seoul, c.day, c.hour, c.minute), seoul);
    // The expected days are counted as dates and only then turned into instants, so the check does
    // not rest on days of 24 hours.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(week.days[static_cast<std::size_t>(i)], seoul.startOfDay(c.first.addDays(i)))
            << "day " << i;
    }
    // The end is exclusive: it is the midnight that opens the eighth day, which is also the next
    // week's first instant.
    EXPECT_EQ(week.end, seoul.startOfDay(c.first.addDays(7)));
}

// The start is found by going back to the latest first weekday, at most six days. Friday 14 March
// with Saturday first goes back all six, to 8 March; Thursday 1 January 2026 with Monday first
// goes back three, to 29 December.
INSTANTIATE_TEST_SUITE_P(
    Table, WeekContaining,
    ::testing::Values(
        // Sunday 9 March 2025.
        ContainingCase{"sundayMondayFirst", 2, QDate(2025, 3, 9), 12, 0, QDate(2025, 3, 3)},
        ContainingCase{"sundaySundayFirst", 1, QDate(2025, 3, 9), 12, 0, QDate(2025, 3, 9)},
        ContainingCase{"lastSecondOfWeek", 2, QDate(2025, 3, 9), 23, 59, QDate(2025, 3, 3)},
        // Midnight belongs to the day that begins then.
        ContainingCase{"mondayMidnight", 2, QDate(2025, 3, 10), 0, 0, QDate(2025, 3, 10)},
        ContainingCase{"saturdayFirst", 7, QDate(2025, 3, 14), 9, 0, QDate(2025, 3, 8)},
        // Across the turn of the year.
        ContainingCase{"newYear", 2, QDate(2026, 1, 1), 8, 0, QDate(2025, 12, 29)}),
    [](const auto& row) { return row.param.name; });

TEST(WeekContainingDst, EveryDayStartsAtLocalMidnight) {
    // New York moves its clocks from 02:00 to 03:00 on Sunday 8 March 2026.
    for (const int firstWeekday : {1, 2}) {
        // With Sunday first the week is 8 to 14 March and the change falls on its first day; with
        // Monday first it is 2 to 8 March and the change falls on its last.
        const Calendar newYork = calendarIn("America/New_York", firstWeekday);
        const WeekRange week = weekHolding(newYork, QDate(2026, 3, 8));
        const QDate first = newYork.date(week.days[0]);
        for (int i = 0; i < 7; ++i) {
            const QDateTime local =
                week.days[static_cast<std::size_t>(i)].toTimeZone(newYork.timeZone);
            EXPECT_EQ(local.date(), first.addDays(i)) << firstWeekday << " day " << i;
            EXPECT_EQ(local.time(), QTime(0, 0)) << firstWeekday << " day " << i;
        }
        // In the Monday-first week, adding 7 × 86,400 seconds to the first midnight would land at
        // 01:00 on 9 March instead.
        EXPECT_EQ(week.end.toTimeZone(newYork.timeZone).time(), QTime(0, 0));
        // One hour short of seven whole days.
        EXPECT_EQ(week.days[0].secsTo(week.end), 7 * 86'400 - 3'600) << firstWeekday;
    }
}

TEST(WeekOffset, PagesByWholeWeeks) {
    const Calendar seoul = calendarIn("Asia/Seoul");
    const WeekRange week = weekHolding(seoul, QDate(2025, 3, 5));
    EXPECT_EQ(week.offset(0, seoul), week);
    EXPECT_EQ(week.offset(-1, seoul), weekHolding(seoul, QDate(2025, 2, 24)));
    EXPECT_EQ(week.offset(1, seoul), weekHolding(seoul, QDate(2025, 3, 10)));
    // 52 weeks are 364 days, so 3 March 2025 leads to 2 March 2026, not to the same date.
    EXPECT_EQ(week.offset(52, seoul), weekHolding(seoul, QDate(2026, 3, 2)));
    // Across the clock change the weeks still meet at local midnight.
    const Calendar newYork = calendarIn("America/New_York");
    // This week, 2 to 8 March, has only 167 hours; the next must start exactly at its end, with no
    // gap or overlap.
    const WeekRange before = weekHolding(newYork, QDate(2026, 3, 2));
    EXPECT_EQ(before.offset(1, newYork).days[0], before.end);
}

TEST(WeekOffset, FollowsTheCalendarsCurrentFirstWeekday) {
    const Calendar sundayFirst = calendarIn("Asia/Seoul", 1);
    const Calendar mondayFirst = calendarIn("Asia/Seoul", 2);
    // The week here runs from 9 to 15 March. Regrouped under Monday first, it must follow its
    // first day; its six later days all lie in the week of 10 March.
    const WeekRange fromSunday = weekHolding(sundayFirst, QDate(2025, 3, 9));
    // Sunday 9 March lies in the Monday-first week of 3 March.
    EXPECT_EQ(fromSunday.offset(0, mondayFirst), weekHolding(mondayFirst, QDate(2025, 3, 3)));
}

// `spoken` is the year part, then "년", then the range.
struct TitleCase {
    QDate day;
    const char* range;
    const char* year;
    const char* spoken;
};

class WeekTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(WeekTitle, RangeYearAndSpokenTitle) {
    const TitleCase& c = GetParam();
    const Calendar seoul = calendarIn("Asia/Seoul");
    const WeekRange week = weekHolding(seoul, c.day);
    const WeekRange::TitleParts parts = week.titleParts(seoul);
    EXPECT_EQ(parts.range, QString::fromUtf8(c.range));
    EXPECT_EQ(parts.year, QString::fromUtf8(c.year));
    EXPECT_EQ(spokenTitle(week, seoul), QString::fromUtf8(c.spoken));
}

// The range closes with the seventh day, not with the exclusive end: 9일, not 10일. The second month
// is written only when it differs from the first, and the year part holds two years only when the
// week crosses into a new one.
INSTANTIATE_TEST_SUITE_P(
    Table, WeekTitle,
    ::testing::Values(TitleCase{QDate(2025, 3, 5), "3월 3일 – 9일", "2025", "2025년 3월 3일 – 9일"},
                      TitleCase{QDate(2025, 3, 31), "3월 31일 – 4월 6일", "2025",
                                "2025년 3월 31일 – 4월 6일"},
                      TitleCase{QDate(2025, 12, 31), "12월 29일 – 1월 4일", "2025–2026",
                                "2025–2026년 12월 29일 – 1월 4일"}));

// The week is half-open: its first instant reads 0, while its end already belongs to the next week
// and gives no value.
TEST(WeekNowMinute, OnlyWithinTheWeek) {
    const Calendar seoul = calendarIn("Asia/Seoul");
    const WeekRange week = weekHolding(seoul, QDate(2025, 3, 3));
    EXPECT_EQ(week.nowMinute(week.days[0], seoul), 0.0);
    // Minutes count from the midnight of the instant's own day, not from the week's start: Tuesday
    // 10:30 is 10 × 60 + 30 = 630.
    EXPECT_EQ(week.nowMinute(wall(seoul, QDate(2025, 3, 4), 10, 30), seoul), 630.0);
    EXPECT_EQ(week.nowMinute(week.end.addSecs(-60), seoul), 1439.0);
    EXPECT_EQ(week.nowMinute(week.end, seoul), std::nullopt);
    EXPECT_EQ(week.nowMinute(week.days[0].addSecs(-1), seoul), std::nullopt);
}

// Seconds count as fractions of a minute, so 30 of them add 0.5.
TEST(MinuteOfDay, WallClockWithSeconds) {
    const Calendar berlin{QTimeZone("Europe/Berlin"), 2, 4, QLocale::c()};
    // 10:00:30 Berlin (UTC+1 in January).
    EXPECT_DOUBLE_EQ(minuteOfDay(QDateTime(QDate(2025, 1, 6), QTime(9, 0, 30), Qt::UTC), berlin),
                     600.5);
    // 30 March 2025: 04:00 CEST is 02:00 UTC; the clock reads 240, not 180 minutes of elapsed
    // time.
    EXPECT_DOUBLE_EQ(minuteOfDay(QDateTime(QDate(2025, 3, 30), QTime(2, 0), Qt::UTC), berlin), 240);
    // An instant that is not one reads 0.
    EXPECT_DOUBLE_EQ(minuteOfDay(QDateTime(), berlin), 0);
}

// Changing the end alone, or one day alone, is enough to make two weeks unequal. The day a week
// was looked up by leaves no trace: Sunday 9 March gives the same value as Monday 3 March.
TEST(WeekRange, EqualityComparesDaysAndEnd) {
    const Calendar seoul = calendarIn("Asia/Seoul");
    const WeekRange week = weekHolding(seoul, QDate(2025, 3, 3));
    WeekRange later = week;
    later.end = later.end.addDays(1);
    EXPECT_NE(week, later);
    WeekRange shifted = week;
    shifted.days[3] = shifted.days[4];
    EXPECT_NE(week, shifted);
    EXPECT_EQ(week, weekHolding(seoul, QDate(2025, 3, 9)));
}

}  // namespace
}  // namespace velmoran
