// The week timeline's geometry: ranges from drags and clicks, their dates, the day column
// under x and the edge auto-scroll speed.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "TestInstants.h"
#include "writing/WeekCreateRange.h"

namespace velmoran {
namespace {

using testsupport::iso;

constexpr int day = 3;

// The y of minute m in the timeline's content.
double yOf(double minute) { return 8 + minute / 60 * 36; }

struct DragCase {
    double startY;
    double currentY;
    WeekCreateRange expected;
};

class FromDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(FromDrag, NearestQuarterHoursInEitherOrder) {
    const DragCase& c = GetParam();
    EXPECT_EQ(WeekCreateRange::fromDrag(day, c.startY, c.currentY), c.expected);
    EXPECT_EQ(WeekCreateRange::fromDrag(day, c.currentY, c.startY), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FromDrag,
    ::testing::Values(DragCase{8, 8, {day, 0, 15}},            // midnight: the first slot
                      DragCase{872, 872, {day, 1425, 1440}},   // the end of the day: the last
                      DragCase{44, 62, {day, 60, 90}},         // 01:00 to 01:30
                      DragCase{44, 47, {day, 60, 75}},         // both on 01:00
                      DragCase{-50, -10, {day, 0, 15}},        // above the top: minute 0
                      DragCase{900, 2000, {day, 1425, 1440}},  // below the end: 1440
                      DragCase{yOf(1425), yOf(1425), {day, 1425, 1440}},
                      DragCase{yOf(7.5), 8, {day, 0, 15}},  // a half goes to the later slot
                      DragCase{yOf(100), yOf(400), {day, 105, 405}}));

struct ClickCase {
    int duration;
    double minute;
    WeekCreateRange expected;
};

class FromClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(FromClick, TheQuarterHourClickedIn) {
    const ClickCase& c = GetParam();
    EXPECT_EQ(WeekCreateRange::fromClick(day, c.duration, yOf(c.minute)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, FromClick,
                         ::testing::Values(ClickCase{60, 1430, {day, 1425, 1440}},
                                           ClickCase{0, 600, {day, 600, 615}},
                                           ClickCase{10, 600, {day, 600, 615}},
                                           ClickCase{60, 59, {day, 45, 105}},  // not the nearest
                                           ClickCase{120, -30, {day, 0, 120}},
                                           ClickCase{30, 1500, {day, 1425, 1440}}));

Calendar berlin() { return Calendar{QTimeZone("Europe/Berlin"), 2, 4, QLocale::c()}; }

// The week of 24 March 2025 in Berlin; 30 March skips 02:00 to 03:00.
WeekRange springWeek() {
    const Calendar calendar = berlin();
    return WeekRange::containing(calendar.startOfDay(QDate(2025, 3, 24)), calendar);
}

TEST(WeekCreateRangeTimes, MinutesOnTheWeeksDay) {
    const auto [start, end] = WeekCreateRange{0, 540, 600}.times(springWeek(), berlin());
    EXPECT_EQ(iso(start), "2025-03-24T08:00:00Z");
    EXPECT_EQ(iso(end), "2025-03-24T09:00:00Z");
}

TEST(WeekCreateRangeTimes, EndOfDayIsTheNextDaysStart) {
    const auto [start, end] = WeekCreateRange{6, 1425, 1440}.times(springWeek(), berlin());
    EXPECT_EQ(iso(start), "2025-03-30T21:45:00Z");
    EXPECT_EQ(iso(end), "2025-03-30T22:00:00Z");
}

TEST(WeekCreateRangeTimes, GapMovesAsFarPastItAsTheTimeLayIn) {
    // 02:30 on the day that skips 02:00 to 03:00 is 03:30 CEST, 01:30 UTC.
    const auto [start, end] = WeekCreateRange{6, 150, 180}.times(springWeek(), berlin());
    EXPECT_EQ(iso(start), "2025-03-30T01:30:00Z");
    EXPECT_EQ(iso(end), "2025-03-30T01:00:00Z");  // 03:00 exists
}

TEST(WeekCreateRangeTimes, RepeatedTimeTakesTheFirst) {
    const Calendar calendar = berlin();
    // 26 October 2025: 02:30 comes twice, first in summer time (00:30 UTC).
    EXPECT_EQ(iso(dateOfMinute(calendar.startOfDay(QDate(2025, 10, 26)), 150, calendar)),
              "2025-10-26T00:30:00Z");
}

TEST(WeekSlotMinute, NearestQuarterHourWithinTheDay) {
    EXPECT_EQ(weekSlotMinute(8 + 4.5), 15);  // 7.5 minutes past midnight goes up
    EXPECT_EQ(weekSlotMinute(8 + 4.4), 0);
    EXPECT_EQ(weekSlotMinute(-100), 0);
    EXPECT_EQ(weekSlotMinute(2000), 1440);
}

TEST(MinuteRangeText, TwoClocksAndAnEnDash) {
    EXPECT_EQ(minuteRangeText(540, 1440), QStringLiteral("09:00–24:00"));
    EXPECT_EQ(minuteRangeText(0, 15), QStringLiteral("00:00–00:15"));
}

struct ColumnCase {
    double x;
    std::optional<int> expected;
};

class WeekDayIndex : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(WeekDayIndex, ColumnsAfterTheGutter) {
    const ColumnCase& c = GetParam();
    EXPECT_EQ(weekDayIndex(c.x, 100, true), c.expected) << "24-hour, x = " << c.x;
    // The 12-hour gutter is 8 points wider.
    EXPECT_EQ(weekDayIndex(c.x + 8, 100, false), c.expected) << "12-hour, x = " << c.x + 8;
}

INSTANTIATE_TEST_SUITE_P(Table, WeekDayIndex,
                         ::testing::Values(ColumnCase{44, std::nullopt}, ColumnCase{45, 0},
                                           ColumnCase{145, 0}, ColumnCase{146, 1},
                                           ColumnCase{751, 6}, ColumnCase{752, std::nullopt}));

TEST(WeekDayIndexWidth, NoColumnsWithoutWidth) {
    EXPECT_EQ(weekDayIndex(100, 0, true), std::nullopt);
    EXPECT_EQ(weekDayIndex(100, -5, true), std::nullopt);
}

TEST(WeekEdgeScrollSpeed, EdgeZonesOfAFiveHundredPointArea) {
    const std::vector<std::pair<double, double>> cases{
        {12, -180}, {0, -360}, {-20, -360}, {250, 0}, {490, 210}, {500, 360}, {530, 360}};
    for (const auto& [y, speed] : cases) {
        EXPECT_DOUBLE_EQ(weekEdgeScrollSpeed(y, 500), speed) << "y = " << y;
    }
    // A 40-point area: both edges act at y = 20 and cancel.
    EXPECT_DOUBLE_EQ(weekEdgeScrollSpeed(20, 40), 0);
}

}  // namespace
}  // namespace velmoran
