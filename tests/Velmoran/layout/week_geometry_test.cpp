// The week grid's horizontal measures, the counts and marks of blocks scrolled out of view,
// the hour label the now label covers, and a block's time label on both days of its event.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "WeekFixtures.h"
#include "calendar/EventTexts.h"
#include "layout/WeekGeometry.h"
#include "layout/WeekSegment.h"

namespace velmoran {
namespace {

using testsupport::calendarIn;
using testsupport::eventBetween;
using testsupport::wall;

// An unclipped segment of calendar `calendarID` from minute `start` to minute `end`.
WeekSegment piece(const char* id, double start, double end, const char* calendarID = "home") {
    WeekSegment s;
    s.event.id = QString::fromLatin1(id);
    s.event.calendarID = QString::fromLatin1(calendarID);
    s.startMinute = start;
    s.endMinute = end;
    return s;
}

// Blocks 333–367, 441–475 and 549–583.
const std::vector<WeekSegment> threeBlocks = {piece("nine", 540, 600), piece("noon", 720, 780),
                                              piece("three", 900, 960)};

struct EdgeCase {
    const char* name;
    double top;
    double bottom;
    int above;
    int below;
};

class WeekOffscreenCounts : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(WeekOffscreenCounts, WhollyAboveOrBelow) {
    const EdgeCase& c = GetParam();
    EXPECT_EQ(WeekSegment::offscreenCounts(threeBlocks, c.top, c.bottom),
              (WeekSegment::OffscreenCounts{c.above, c.below}));
}

INSTANTIATE_TEST_SUITE_P(Table, WeekOffscreenCounts,
                         ::testing::Values(
                             // A bottom on the top edge is above; a top on the bottom edge below.
                             EdgeCase{"onTheEdges", 367, 549, 1, 1},
                             // Blocks across an edge are neither.
                             EdgeCase{"straddling", 366, 550, 0, 0},
                             EdgeCase{"allAbove", 600, 900, 3, 0},
                             EdgeCase{"allBelow", 0, 300, 0, 3},
                             EdgeCase{"allInView", 0, 872, 0, 0}),
                         [](const auto& row) { return row.param.name; });

TEST(WeekOffscreen, TotalsOverTheDays) {
    const std::vector<std::vector<WeekSegment>> days = {
        threeBlocks, {}, {piece("early", 0, 60)}, {piece("late", 1380, 1440)}};
    EXPECT_EQ(WeekSegment::offscreenTotals(days, 400, 500), (WeekSegment::OffscreenCounts{2, 2}));
    EXPECT_EQ(WeekSegment::offscreenTotals(std::vector<std::vector<WeekSegment>>{}, 400, 500),
              (WeekSegment::OffscreenCounts{}));
}

TEST(WeekOffscreen, NearestBlockOutOfView) {
    // Upward the lower of the blocks above; downward the upper of the blocks below.
    const std::vector<WeekSegment> segments = {
        piece("six", 360, 420, "a"), piece("eight", 480, 540, "b"),
        piece("eightToo", 480, 500, "c"), piece("four", 960, 1020, "d"),
        piece("two", 840, 900, "e")};
    const double top = 400;
    const double bottom = 500;
    const auto up = WeekSegment::nearestOffscreen(segments, true, top, bottom);
    const auto down = WeekSegment::nearestOffscreen(segments, false, top, bottom);
    ASSERT_TRUE(up && down);
    // Of equal tops the first given wins.
    EXPECT_EQ(up->event.id, QStringLiteral("eight"));
    EXPECT_EQ(down->event.id, QStringLiteral("two"));
    EXPECT_EQ(WeekSegment::offscreenCalendarIDs(segments, top, bottom),
              (WeekSegment::OffscreenCalendarIDs{QStringLiteral("b"), QStringLiteral("e")}));
}

TEST(WeekOffscreen, NothingWithoutSegments) {
    EXPECT_EQ(WeekSegment::offscreenCounts({}, 100, 200), (WeekSegment::OffscreenCounts{}));
    EXPECT_EQ(WeekSegment::nearestOffscreen({}, true, 100, 200), std::nullopt);
    EXPECT_EQ(WeekSegment::nearestOffscreen({}, false, 100, 200), std::nullopt);
    EXPECT_EQ(WeekSegment::offscreenCalendarIDs({}, 100, 200),
              (WeekSegment::OffscreenCalendarIDs{}));
    // Only blocks in view: nothing is found either way.
    EXPECT_EQ(WeekSegment::offscreenCalendarIDs(threeBlocks, 0, 872),
              (WeekSegment::OffscreenCalendarIDs{}));
}

struct HourCase {
    double y;
    std::optional<int> hour;
};

class WeekHourLabelNear : public ::testing::TestWithParam<HourCase> {};

TEST_P(WeekHourLabelNear, WhereTheTwoLabelsWouldTouch) {
    EXPECT_EQ(hourLabelNear(GetParam().y), GetParam().hour) << "y " << GetParam().y;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WeekHourLabelNear,
    ::testing::Values(HourCase{445, 12},
                      // 오전 9:19 beside "오전 9시": 11.4 points below its line.
                      HourCase{343.4, 9},
                      // The noon label spans 434.5–446.5: a now label from
                      // 446.5 down only touches it, from 422.5 up likewise.
                      HourCase{452.4, 12}, HourCase{452.5, std::nullopt}, HourCase{428.6, 12},
                      HourCase{428.5, std::nullopt}, HourCase{8, 0}, HourCase{0, 0},
                      HourCase{900, std::nullopt},
                      // Between 01:00 (44) and 02:00 (80), nearer neither.
                      HourCase{62, std::nullopt}, HourCase{836, 23}));

TEST(WeekGeometry, ColumnsAfterTheGutter) {
    const WeekGeometry g = WeekGeometry::make(400, 0, true);
    EXPECT_DOUBLE_EQ(g.innerWidth, 398);
    EXPECT_DOUBLE_EQ(g.columnWidth, (398.0 - 44 - 7) / 7);
    EXPECT_DOUBLE_EQ(g.dayX(0), 45);
    EXPECT_DOUBLE_EQ(g.dayX(6), 45 + 6 * (g.columnWidth + 1));
    // The seventh column ends at the grid's edge.
    EXPECT_DOUBLE_EQ(g.dayX(6) + g.columnWidth, g.innerWidth);
    // 49.6 points hold one readable lane, and no "+N" beside it.
    EXPECT_EQ(g.laneRoom(), (WeekColumnLayout::LaneRoom{1, 0}));
}

struct GeometryCase {
    const char* name;
    double viewWidth;
    double scrollerWidth;
    bool uses24Hour;
    double innerWidth;
    double columnWidth;
    double firstX;
};

class WeekGeometryTable : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(WeekGeometryTable, Widths) {
    const GeometryCase& c = GetParam();
    const WeekGeometry g = WeekGeometry::make(c.viewWidth, c.scrollerWidth, c.uses24Hour);
    EXPECT_DOUBLE_EQ(g.innerWidth, c.innerWidth);
    EXPECT_DOUBLE_EQ(g.columnWidth, c.columnWidth);
    EXPECT_DOUBLE_EQ(g.dayX(0), c.firstX);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WeekGeometryTable,
    ::testing::Values(GeometryCase{"clock24", 513, 0, true, 511, 65.71428571428571, 45},
                      // The 12-hour gutter is 8 points wider.
                      GeometryCase{"clock12", 513, 0, false, 511, 64.57142857142857, 53},
                      GeometryCase{"scroller", 528, 15, true, 511, 65.71428571428571, 45},
                      // Never negative.
                      GeometryCase{"narrow", 40, 0, true, 38, 0, 45},
                      GeometryCase{"tiny", 10, 15, true, 0, 0, 45}),
    [](const auto& row) { return row.param.name; });

const Calendar seoul = calendarIn("Asia/Seoul");
const QDate monday(2025, 3, 3);

TEST(WeekTimeLabel, SameOnBothDaysOfAnEventOverMidnight) {
    const CalendarEvent late = eventBetween(QStringLiteral("late"), wall(seoul, monday, 23),
                                            wall(seoul, monday.addDays(1), 1));
    const auto days = WeekSegment::split({late}, WeekRange::containing(late.start, seoul), seoul);
    ASSERT_EQ(days[0].size(), 1u);
    ASSERT_EQ(days[1].size(), 1u);
    EXPECT_EQ(timeLabel(days[0][0].event, seoul, true), QStringLiteral("23:00–01:00"));
    EXPECT_EQ(timeLabel(days[1][0].event, seoul, true), QStringLiteral("23:00–01:00"));
}

}  // namespace
}  // namespace velmoran
