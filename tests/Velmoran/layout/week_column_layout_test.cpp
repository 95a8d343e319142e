// Overlapping blocks of one day column: clusters, first-fit lanes, and the More that folds the
// lanes a narrow column cannot show.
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

// "id:lane/lanes" for each block, in order.
std::vector<std::string> blocksOf(const WeekColumnLayout& layout) {
    std::vector<std::string> out;
    for (const auto& b : layout.blocks) {
        out.push_back(b.segment.event.id.toStdString() + ":" + std::to_string(b.column) + "/" +
                      std::to_string(b.columns));
    }
    return out;
}

std::vector<std::string> idsOf(const std::vector<WeekSegment>& segments) {
    std::vector<std::string> out;
    for (const auto& s : segments) out.push_back(s.event.id.toStdString());
    return out;
}

struct LaneCase {
    const char* name;
    std::vector<WeekSegment> segments;
    int cap;
    std::vector<std::string> blocks;
    std::vector<std::string> hidden;  // of the one More, when there is one
    std::vector<std::string> group;
};

class WeekLanes : public ::testing::TestWithParam<LaneCase> {};

TEST_P(WeekLanes, BlocksAndMore) {
    const LaneCase& c = GetParam();
    const WeekColumnLayout layout = WeekColumnLayout::make(c.segments, c.cap);
    EXPECT_EQ(blocksOf(layout), c.blocks);
    if (c.hidden.empty()) {
        EXPECT_TRUE(layout.more.empty());
        return;
    }
    ASSERT_EQ(layout.more.size(), 1u);
    const WeekColumnLayout::More& more = layout.more[0];
    EXPECT_EQ(idsOf(more.segments), c.hidden);
    EXPECT_EQ(idsOf(more.group), c.group);
    EXPECT_EQ(more.columns, std::max(c.cap, 1));
    EXPECT_EQ(more.column, more.columns - 1);
}

const std::vector<WeekSegment> threeAtNine = {piece("c", 540, 600), piece("a", 540, 600),
                                              piece("b", 540, 600)};

INSTANTIATE_TEST_SUITE_P(
    Table, WeekLanes,
    ::testing::Values(
        LaneCase{"none", {}, 3, {}, {}, {}},
        LaneCase{"one", {piece("a", 540, 600)}, 3, {"a:0/1"}, {}, {}},
        // 09–10 ends at 367, 10–11 starts at 369: two clusters of one lane each.
        LaneCase{"touching",
                 {piece("a", 540, 600), piece("b", 600, 660)},
                 3,
                 {"a:0/1", "b:0/1"},
                 {},
                 {}},
        // 09:00–09:10 stretches to 351, past 09:15's top of 342.
        LaneCase{"stretched",
                 {piece("a", 540, 550), piece("b", 555, 600)},
                 3,
                 {"a:0/2", "b:1/2"},
                 {},
                 {}},
        LaneCase{"threeCapThree", threeAtNine, 3, {"a:0/3", "b:1/3", "c:2/3"}, {}, {}},
        LaneCase{"threeCapTwo", threeAtNine, 2, {"a:0/2"}, {"b", "c"}, {"a", "b", "c"}},
        LaneCase{"threeCapOne", threeAtNine, 1, {}, {"a", "b", "c"}, {"a", "b", "c"}},
        LaneCase{"threeCapZero", threeAtNine, 0, {}, {"a", "b", "c"}, {"a", "b", "c"}},
        LaneCase{"threeCapNegative", threeAtNine, -4, {}, {"a", "b", "c"}, {"a", "b", "c"}},
        // The short ones share the second lane beside the long one.
        LaneCase{"longAndTwoShort",
                 {piece("s2", 630, 660), piece("long", 480, 720), piece("s1", 540, 600)},
                 3,
                 {"long:0/2", "s1:1/2", "s2:1/2"},
                 {},
                 {}},
        // Of equal tops the taller block comes first and takes lane 0.
        LaneCase{"tallerFirst",
                 {piece("a", 540, 570), piece("b", 540, 660)},
                 3,
                 {"b:0/2", "a:1/2"},
                 {},
                 {}},
        // A wide morning cluster leaves the afternoon's single block the whole column.
        LaneCase{"independentClusters",
                 {piece("m1", 540, 600), piece("m2", 540, 600), piece("m3", 540, 600),
                  piece("pm", 840, 900)},
                 3,
                 {"m1:0/3", "m2:1/3", "m3:2/3", "pm:0/1"},
                 {},
                 {}}),
    [](const auto& row) { return row.param.name; });

TEST(WeekLanes, MoreSpansItsHiddenBlocks) {
    // Cap 1: everything of the cluster is hidden, from a's top to c's bottom.
    const WeekColumnLayout layout = WeekColumnLayout::make(
        {piece("a", 540, 600), piece("b", 570, 630), piece("c", 600, 720)}, 1);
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
        2);
    EXPECT_EQ(blocksOf(layout), (std::vector<std::string>{"a:0/2"}));
    ASSERT_EQ(layout.more.size(), 1u);
    EXPECT_DOUBLE_EQ(layout.more[0].top, piece("b", 540, 600).blockTop());
    EXPECT_DOUBLE_EQ(layout.more[0].bottom, piece("d", 560, 700).blockBottom());
    EXPECT_EQ(WeekColumnLayout::moreID(layout.more[0]), QStringLiteral("more#b#2"));
}

TEST(WeekLanes, BlockIdIsTheSegments) {
    const WeekColumnLayout layout = WeekColumnLayout::make({piece("x", 60, 120)}, 2);
    ASSERT_EQ(layout.blocks.size(), 1u);
    EXPECT_EQ(layout.blocks[0].id(), QStringLiteral("x#2"));
}

struct WidthCase {
    double width;
    int lanes;
};

class WeekMaxColumns : public ::testing::TestWithParam<WidthCase> {};

TEST_P(WeekMaxColumns, LanesOfTwentyPointsTwoApart) {
    EXPECT_EQ(WeekColumnLayout::maxColumns(GetParam().width), GetParam().lanes)
        << "width " << GetParam().width;
}

INSTANTIATE_TEST_SUITE_P(Table, WeekMaxColumns,
                         ::testing::Values(WidthCase{46, 1}, WidthCase{47, 2}, WidthCase{68.9, 2},
                                           WidthCase{69, 3}, WidthCase{0, 1}, WidthCase{-10, 1},
                                           WidthCase{5, 1}, WidthCase{223, 10},
                                           WidthCase{std::numeric_limits<double>::quiet_NaN(), 1}));

}  // namespace
}  // namespace velmoran
