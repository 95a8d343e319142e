// Timed events cut into day pieces of the week, and the blocks those pieces make on the
// timeline.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "WeekFixtures.h"
#include "layout/WeekSegment.h"

namespace velmoran {
namespace {

using testsupport::calendarIn;
using testsupport::eventBetween;
using testsupport::wall;
using testsupport::weekHolding;

// What a test expects of one segment.
struct Piece {
    // Minutes count from the midnight that begins the piece's day, so 1440 is the midnight that
    // ends it. They are doubles because seconds turn into fractions: 10:00:30 becomes 600.5.
    int dayIndex;
    double startMinute;
    double endMinute;
    // A flag is set where the event runs past that edge of the day, not merely up to it. Both
    // default to false, so table rows for an event inside one day can leave them out.
    bool clippedTop = false;
    bool clippedBottom = false;

    // Comparing two vectors of pieces needs this operator. The stream operator below lets a failed
    // comparison print readable pieces.
    bool operator==(const Piece&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Piece& p) {
        return out << "{day " << p.dayIndex << ", " << p.startMinute << "–" << p.endMinute
                   << (p.clippedTop ? ", top" : "") << (p.clippedBottom ? ", bottom" : "") << "}";
    }
};

// Flattens the days into one list, in day order and then in each day's own order, so a test can
// compare a whole split at once. On the way it checks that a segment's dayIndex agrees with the
// list it sits in, which the flat result could not show.
std::vector<Piece> piecesOf(const WeekSegment::Days& days) {
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < days.size(); ++i) {
        for (const WeekSegment& s : days[i]) {
            EXPECT_EQ(s.dayIndex, static_cast<int>(i));
            pieces.push_back(
                {s.dayIndex, s.startMinute, s.endMinute, s.clippedTop, s.clippedBottom});
        }
    }
    return pieces;
}

// Wall times of the Seoul week of Monday 3 March 2025 (day 0) to Sunday 9 March (day 6);
// day −1 is the Sunday before, day 7 the Monday after.
QDateTime at(int day, int hour, int minute = 0, int second = 0) {
    return wall(calendarIn("Asia/Seoul"), QDate(2025, 3, 3).addDays(day), hour, minute, second);
}

// One row of the split table. An empty `pieces` means the event must leave nothing on the
// timeline, as with all-day events and those that only touch the week's edges.
struct SplitCase {
    const char* name;
    QDateTime start;
    QDateTime end;
    bool allDay;
    std::vector<Piece> pieces;
};

class WeekSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(WeekSplit, OnePiecePerDayTouched) {
    const SplitCase& c = GetParam();
    const Calendar seoul = calendarIn("Asia/Seoul");
    const WeekRange week = weekHolding(seoul, QDate(2025, 3, 3));
    const auto days =
        WeekSegment::split({eventBetween("e", c.start, c.end, c.allDay)}, week, seoul);
    EXPECT_EQ(piecesOf(days), c.pieces);
}

// Pieces of an event that starts before the week and ends after it, so both edges are clipped on
// all seven days. An event filling exactly the week differs in two flags: its first top and its
// last bottom are its real ends.
const std::vector<Piece> wholeWeek = {{0, 0, 1440, true, true}, {1, 0, 1440, true, true},
                                      {2, 0, 1440, true, true}, {3, 0, 1440, true, true},
                                      {4, 0, 1440, true, true}, {5, 0, 1440, true, true},
                                      {6, 0, 1440, true, true}};

// The end is exclusive: 09:00 to the next midnight gives one piece, 540 to 1440, with an unclipped
// bottom and nothing on the following day. An end before the start collapses onto the start, so
// 10:00 to 09:00 gives 600 to 600. The row name becomes part of the test name, so it must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, WeekSplit,
    ::testing::Values(
        SplitCase{"overMidnight",
                  at(0, 22),
                  at(1, 2),
                  false,
                  {{0, 1320, 1440, false, true}, {1, 0, 120, true, false}}},
        // Ending at midnight is not running over it.
        SplitCase{"endsAtMidnight", at(1, 9), at(2, 0), false, {{1, 540, 1440}}},
        SplitCase{"wholeWeek", at(-1, 10), at(7, 10), false, wholeWeek},
        SplitCase{"exactlyTheWeek",
                  at(0, 0),
                  at(7, 0),
                  false,
                  {{0, 0, 1440, false, true},
                   {1, 0, 1440, true, true},
                   {2, 0, 1440, true, true},
                   {3, 0, 1440, true, true},
                   {4, 0, 1440, true, true},
                   {5, 0, 1440, true, true},
                   {6, 0, 1440, true, false}}},
        SplitCase{"zeroLength", at(2, 10), at(2, 10), false, {{2, 600, 600}}},
        // A moment at midnight belongs to the day that begins then.
        SplitCase{"zeroAtMidnight", at(2, 0), at(2, 0), false, {{2, 0, 0}}},
        SplitCase{"reversed", at(2, 10), at(2, 9), false, {{2, 600, 600}}},
        // The clock at the end reads later than the start, a day before it: still no length.
        SplitCase{"reversedOverADay", at(2, 10), at(1, 11), false, {{2, 600, 600}}},
        SplitCase{"seconds", at(3, 10, 0, 30), at(3, 11), false, {{3, 600.5, 660}}},
        SplitCase{"allDay", at(3, 0), at(4, 0), true, {}},
        SplitCase{"before", at(-1, 20), at(0, 0), false, {}},
        SplitCase{"after", at(7, 0), at(7, 1), false, {}},
        SplitCase{"lastMinute", at(6, 23, 59), at(7, 1), false, {{6, 1439, 1440, false, true}}}),
    [](const auto& row) { return row.param.name; });

TEST(WeekSplitDst, MinutesFollowTheWallClock) {
    // New York skips 02:00 to 03:00 on Sunday 8 March 2026, the last day of its Monday week.
    const Calendar newYork = calendarIn("America/New_York");
    const WeekRange week = weekHolding(newYork, QDate(2026, 3, 2));
    const QDate sunday(2026, 3, 8);
    // Only two hours pass between 01:00 and 04:00 on this day, yet the piece is 180 minutes tall,
    // from 60 to 240. Adding the elapsed time to the start would end it at 180 instead.
    const auto days = WeekSegment::split(
        {eventBetween("e", wall(newYork, sunday, 1), wall(newYork, sunday, 4))}, week, newYork);
    EXPECT_EQ(piecesOf(days), (std::vector<Piece>{{6, 60, 240}}));
}

// The later event is passed first and must stay first, so split may not sort by start time. A
// segment's id is the event's id, a hash sign and the day index, which keeps the pieces of one
// event apart.
TEST(WeekSplit, EachDayKeepsTheOrderGiven) {
    const Calendar seoul = calendarIn("Asia/Seoul");
    const WeekRange week = weekHolding(seoul, QDate(2025, 3, 3));
    const auto days = WeekSegment::split(
        {eventBetween("late", at(1, 15), at(1, 16)), eventBetween("early", at(1, 9), at(1, 10))},
        week, seoul);
    // A fatal check, because the lines below index both elements.
    ASSERT_EQ(days[1].size(), 2u);
    EXPECT_EQ(days[1][0].event.id, QStringLiteral("late"));
    EXPECT_EQ(days[1][1].event.id, QStringLiteral("early"));
    EXPECT_EQ(days[1][0].id(), QStringLiteral("late#1"));
    // The segment holds the whole event.
    EXPECT_EQ(days[1][1].event, eventBetween("early", at(1, 9), at(1, 10)));
}

struct BlockCase {
    const char* name;
    double startMinute;
    double endMinute;
    bool clippedTop;
    bool clippedBottom;
    double top;
    double bottom;
};

class WeekBlock : public ::testing::TestWithParam<BlockCase> {};

// Without adjustment a minute m lies at 8 + 0.6m. A real start moves down one point and a real end
// moves up one, while a clipped edge stays on the day's boundary: 540 to 600 gives 332 + 1 and 368
// - 1. A block is at least 18 points tall, measured from its top, so 540 to 570 ends at 351 rather
// than 349.
TEST_P(WeekBlock, GapsInsideTheDayAndAHalfHourAtLeast) {
    const BlockCase& c = GetParam();
    // Only the minutes and the clip flags are set, so the block's edges must follow from these
    // four fields alone.
    WeekSegment s;
    s.startMinute = c.startMinute;
    s.endMinute = c.endMinute;
    s.clippedTop = c.clippedTop;
    s.clippedBottom = c.clippedBottom;
    EXPECT_DOUBLE_EQ(s.blockTop(), c.top);
    EXPECT_DOUBLE_EQ(s.blockBottom(), c.bottom);
}

INSTANTIATE_TEST_SUITE_P(Table, WeekBlock,
                         ::testing::Values(
                             // Ten minutes stretch to 18 points.
                             BlockCase{"tenMinutes", 540, 550, false, false, 333, 351},
                             BlockCase{"hour", 540, 600, false, false, 333, 367},
                             BlockCase{"halfHour", 540, 570, false, false, 333, 351},
                             BlockCase{"zero", 600, 600, false, false, 369, 387},
                             BlockCase{"fromMidnight", 0, 120, true, false, 8, 79},
                             BlockCase{"toMidnight", 1320, 1440, false, true, 801, 872},
                             BlockCase{"wholeDay", 0, 1440, true, true, 8, 872}),
                         [](const auto& row) { return row.param.name; });

// The day spans 864 points after an offset of 8, which is 0.6 points a minute: 8 + 720 × 0.6 =
// 440.
TEST(WeekTimeline, Scale) {
    EXPECT_DOUBLE_EQ(weekTimelineY(0), 8);
    EXPECT_DOUBLE_EQ(weekTimelineY(720), 440);
    EXPECT_DOUBLE_EQ(weekTimelineY(1440), 872);
}

}  // namespace
}  // namespace velmoran
