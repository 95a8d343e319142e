// Overlapping blocks of one day column: clusters, first-fit lanes, the More that folds the
// lanes a narrow column cannot show, and where each lane lies in its column.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "layout/WeekColumnLayout.h"

namespace velmoran {
namespace {

// An unclipped segment on day 2 from minute `start` to minute `end`.
WeekSegment piece(const char* id, double start, double end) {
    WeekSegment s;
    s.event.id = QString::fromLatin1(id);
    s.dayIndex = 2;
    s.startMinute = start;
    s.endMinute = end;
    return s;
}

// "id:lane/lanes" for each block, in order; "+" after a block beside a "+N" lane.
std::vector<std::string> blocksOf(const WeekColumnLayout& layout) {
    std::vector<std::string> out;
    for (const auto& b : layout.blocks) {
        out.push_back(b.segment.event.id.toStdString() + ":" + std::to_string(b.column) + "/" +
                      std::to_string(b.columns) + (b.besideMore ? "+" : ""));
    }
    return out;
}

// A column of `lanes` lanes, one fewer of them beside a "+N".
WeekColumnLayout::LaneRoom cap(int lanes) { return {lanes, lanes - 1}; }

std::vector<std::string> idsOf(const std::vector<WeekSegment>& segments) {
    std::vector<std::string> out;
    for (const auto& s : segments) out.push_back(s.event.id.toStdString());
    return out;
}

struct LaneCase {
    const char* name;
    std::vector<WeekSegment> segments;
    WeekColumnLayout::LaneRoom room;
    std::vector<std::string> blocks;
    std::vector<std::string> hidden;  // of the one More, when there is one
    std::vector<std::string> group;
};

class WeekLanes : public ::testing::TestWithParam<LaneCase> {};

TEST_P(WeekLanes, BlocksAndMore) {
    const LaneCase& c = GetParam();
    const WeekColumnLayout layout = WeekColumnLayout::make(c.segments, c.room);
    EXPECT_EQ(blocksOf(layout), c.blocks);
    if (c.hidden.empty()) {
        EXPECT_TRUE(layout.more.empty());
        return;
    }
    ASSERT_EQ(layout.more.size(), 1u);
    const WeekColumnLayout::More& more = layout.more[0];
    EXPECT_EQ(idsOf(more.segments), c.hidden);
    EXPECT_EQ(idsOf(more.group), c.group);
    // The "+N" lane follows the blocks shown beside it.
    EXPECT_EQ(more.columns, std::max(c.room.besideMore, 0) + 1);
    EXPECT_EQ(more.column, more.columns - 1);
}

const std::vector<WeekSegment> threeAtNine = {piece("c", 540, 600), piece("a", 540, 600),
                                              piece("b", 540, 600)};

INSTANTIATE_TEST_SUITE_P(
    Table, WeekLanes,
    ::testing::Values(
        LaneCase{"none", {}, cap(3), {}, {}, {}},
        LaneCase{"one", {piece("a", 540, 600)}, cap(3), {"a:0/1"}, {}, {}},
        // 09–10 ends at 367, 10–11 starts at 369: two clusters of one lane each.
        LaneCase{"touching",
                 {piece("a", 540, 600), piece("b", 600, 660)},
                 cap(3),
                 {"a:0/1", "b:0/1"},
                 {},
                 {}},
        // 09:00–09:10 stretches to 351, past 09:15's top of 342.
        LaneCase{"stretched",
                 {piece("a", 540, 550), piece("b", 555, 600)},
                 cap(3),
                 {"a:0/2", "b:1/2"},
                 {},
                 {}},
        LaneCase{"threeCapThree", threeAtNine, cap(3), {"a:0/3", "b:1/3", "c:2/3"}, {}, {}},
        LaneCase{"threeCapTwo", threeAtNine, cap(2), {"a:0/2+"}, {"b", "c"}, {"a", "b", "c"}},
        LaneCase{"threeCapOne", threeAtNine, cap(1), {}, {"a", "b", "c"}, {"a", "b", "c"}},
        LaneCase{"threeCapZero", threeAtNine, cap(0), {}, {"a", "b", "c"}, {"a", "b", "c"}},
        LaneCase{"threeCapNegative", threeAtNine, cap(-4), {}, {"a", "b", "c"}, {"a", "b", "c"}},
        // The panel's own width: two readable lanes, or one beside a "+N".
        LaneCase{
            "threeInOneBesideMore", threeAtNine, {2, 1}, {"a:0/2+"}, {"b", "c"}, {"a", "b", "c"}},
        LaneCase{"twoSideBySide",
                 {piece("a", 540, 600), piece("b", 570, 630)},
                 {2, 1},
                 {"a:0/2", "b:1/2"},
                 {},
                 {}},
        LaneCase{"fourInTwoBesideMore",
                 {piece("a", 540, 600), piece("b", 540, 600), piece("c", 540, 600),
                  piece("d", 540, 600)},
                 {3, 2},
                 {"a:0/3+", "b:1/3+"},
                 {"c", "d"},
                 {"a", "b", "c", "d"}},
        // The short ones share the second lane beside the long one.
        LaneCase{"longAndTwoShort",
                 {piece("s2", 630, 660), piece("long", 480, 720), piece("s1", 540, 600)},
                 cap(3),
                 {"long:0/2", "s1:1/2", "s2:1/2"},
                 {},
                 {}},
        // Of equal tops the taller block comes first and takes lane 0.
        LaneCase{"tallerFirst",
                 {piece("a", 540, 570), piece("b", 540, 660)},
                 cap(3),
                 {"b:0/2", "a:1/2"},
                 {},
                 {}},
        // A wide morning cluster leaves the afternoon's single block the whole column.
        LaneCase{"independentClusters",
                 {piece("m1", 540, 600), piece("m2", 540, 600), piece("m3", 540, 600),
                  piece("pm", 840, 900)},
                 cap(3),
                 {"m1:0/3", "m2:1/3", "m3:2/3", "pm:0/1"},
                 {},
                 {}}),
    [](const auto& row) { return row.param.name; });

TEST(WeekLanes, MoreSpansItsHiddenBlocks) {
    // Cap 1: everything of the cluster is hidden, from a's top to c's bottom.
    const WeekColumnLayout layout = WeekColumnLayout::make(
        {piece("a", 540, 600), piece("b", 570, 630), piece("c", 600, 720)}, cap(1));
    ASSERT_EQ(layout.more.size(), 1u);
    EXPECT_DOUBLE_EQ(layout.more[0].top, 333);     // 09:00
    EXPECT_DOUBLE_EQ(layout.more[0].bottom, 439);  // 12:00
    EXPECT_EQ(WeekColumnLayout::moreID(layout.more[0]), QStringLiteral("more#a#2"));
    EXPECT_EQ(WeekColumnLayout::moreID({}), QStringLiteral("more#"));
    // All of the day's segments, in layout order.
    EXPECT_EQ(idsOf(layout.segments), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(WeekLanes, MoreOnlyCoversTheHiddenLanes) {
    // Cap 2 over four lanes: lane 0 shows, lanes 1 to 3 fold; the More runs from the top of
    // the first hidden block to the bottom of the last.
    const WeekColumnLayout layout = WeekColumnLayout::make(
        {piece("a", 480, 720), piece("b", 540, 600), piece("c", 550, 610), piece("d", 560, 700)},
        cap(2));
    EXPECT_EQ(blocksOf(layout), (std::vector<std::string>{"a:0/2+"}));
    ASSERT_EQ(layout.more.size(), 1u);
    EXPECT_DOUBLE_EQ(layout.more[0].top, piece("b", 540, 600).blockTop());
    EXPECT_DOUBLE_EQ(layout.more[0].bottom, piece("d", 560, 700).blockBottom());
    EXPECT_EQ(WeekColumnLayout::moreID(layout.more[0]), QStringLiteral("more#b#2"));
}

TEST(WeekLanes, BlockIdIsTheSegments) {
    const WeekColumnLayout layout = WeekColumnLayout::make({piece("x", 60, 120)}, cap(2));
    ASSERT_EQ(layout.blocks.size(), 1u);
    EXPECT_EQ(layout.blocks[0].id(), QStringLiteral("x#2"));
}

struct WidthCase {
    double width;
    WeekColumnLayout::LaneRoom room;
};

class WeekLaneRoom : public ::testing::TestWithParam<WidthCase> {};

// Lanes of at least 30 points, 2 apart, in the column less 5; beside a "+N" lane the 20 points
// it takes and its gap come off first.
TEST_P(WeekLaneRoom, ReadableLanesAloneOrBesideAMore) {
    EXPECT_EQ(WeekColumnLayout::laneRoom(GetParam().width), GetParam().room)
        << "width " << GetParam().width;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WeekLaneRoom,
    ::testing::Values(WidthCase{0, {1, 0}}, WidthCase{-10, {1, 0}}, WidthCase{5, {1, 0}},
                      WidthCase{56.9, {1, 0}}, WidthCase{57, {1, 1}}, WidthCase{66.9, {1, 1}},
                      // The narrowest panel's column and the default one: two lanes side by
                      // side, or one beside a "+N".
                      WidthCase{67, {2, 1}}, WidthCase{71, {2, 1}}, WidthCase{78.43, {2, 1}},
                      WidthCase{88.9, {2, 1}}, WidthCase{89, {2, 2}}, WidthCase{98.9, {2, 2}},
                      WidthCase{99, {3, 2}}, WidthCase{120.9, {3, 2}}, WidthCase{121, {3, 3}},
                      // The widest panel's column.
                      WidthCase{135.29, {4, 3}},
                      WidthCase{std::numeric_limits<double>::quiet_NaN(), {1, 0}}));

struct SpanCase {
    const char* name;
    double width;
    int column;
    int columns;
    bool withMore;
    WeekColumnLayout::LaneSpan span;
};

class WeekLaneSpans : public ::testing::TestWithParam<SpanCase> {};

// Every lane keeps 2 points free at the column's left and 3 at its right; lanes are 2 apart.
TEST_P(WeekLaneSpans, ShareTheColumnsWholeWidth) {
    const SpanCase& c = GetParam();
    const WeekColumnLayout::LaneSpan span =
        WeekColumnLayout::laneSpan(c.width, c.column, c.columns, c.withMore);
    EXPECT_NEAR(span.x, c.span.x, 0.005) << c.name;
    EXPECT_NEAR(span.width, c.span.width, 0.005) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WeekLaneSpans,
    ::testing::Values(SpanCase{"alone", 100, 0, 1, false, {2, 95}},
                      SpanCase{"thirdOfThree", 100, 2, 3, false, {66.67, 30.33}},
                      SpanCase{"secondOfThree", 100, 1, 3, false, {34.33, 30.33}},
                      // A block beside a "+N": all but the 20 points and the gap.
                      SpanCase{"besideMore", 100, 0, 2, true, {2, 73}},
                      SpanCase{"theMore", 100, 1, 2, true, {77, 20}},
                      SpanCase{"secondBesideMore", 100, 1, 3, true, {39.5, 35.5}},
                      SpanCase{"theMoreOfThree", 100, 2, 3, true, {77, 20}},
                      // A "+N" with no block beside it takes the column.
                      SpanCase{"moreAlone", 100, 0, 1, true, {2, 95}},
                      SpanCase{"noRoom", 3, 0, 1, false, {2, 0}}),
    [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace velmoran
