// Overlapping blocks of one day column side by side. The day's segments are cut into
// clusters of blocks that overlap (blocks that only touch do not); each cluster gets its own
// lanes, first fit, and shares the column width among them. A lane is never narrower than a
// title can be read in: a cluster with more lanes than the column holds keeps as many as fit
// beside a narrow "+N" lane at the column's right and folds the rest into one More there.
//
//     WeekColumnLayout::laneRoom(78.9)          // {2, 1}: two lanes, or one beside a "+N"
//     WeekColumnLayout::make(threeAt9, {2, 1})  // a Block in lane 0 and a More of two in lane 1
//     WeekColumnLayout::laneSpan(78.9, 1, 2, true)  // the "+N" lane: 20 points at the right
//     WeekColumnLayout::moreID(layout.more[0])  // "more#b#2": its first hidden segment
#pragma once

#include <QString>
#include <vector>

#include "layout/WeekSegment.h"

namespace velmoran {

// The narrowest lane a block is given: the narrowest that keeps a block's full 5-point
// padding around a title's first character and "…" (narrower ones read as slivers), so two
// overlapping events stand side by side in a column of the default panel. And the width of
// the "+N" lane beside such blocks.
inline constexpr double weekReadableLaneWidth = 30;
inline constexpr double weekMoreLaneWidth = 20;

struct WeekColumnLayout {
    // How many lanes a day column holds: `lanes` of readable blocks sharing it, or
    // `besideMore` of them beside a "+N" lane; with none beside it the "+N" takes the column.
    struct LaneRoom {
        int lanes = 1;
        int besideMore = 0;
        bool operator==(const LaneRoom&) const = default;
    };
    // Where a lane lies in its column: from the column's left edge, and how wide.
    struct LaneSpan {
        double x = 0;
        double width = 0;
        bool operator==(const LaneSpan&) const = default;
    };

    struct Block {
        WeekSegment segment;
        int column = 0;           // its lane, 0 at the left
        int columns = 1;          // lanes of its cluster, the "+N" lane included
        bool besideMore = false;  // its cluster's last lane is a "+N"

        [[nodiscard]] QString id() const { return segment.id(); }
        bool operator==(const Block&) const = default;
    };

    // The hidden segments of one cluster, drawn as one overflow block in the last lane.
    struct More {
        std::vector<WeekSegment> segments;  // the hidden ones, in layout order
        int column = 0;                     // always columns − 1
        int columns = 1;                    // the blocks beside it and itself
        double top = 0;                     // the smallest blockTop of the hidden segments
        double bottom = 0;                  // the largest blockBottom of the hidden segments
        std::vector<WeekSegment> group;     // the whole cluster, in layout order

        bool operator==(const More&) const = default;
    };

    std::vector<Block> blocks;
    std::vector<More> more;             // at most one per cluster
    std::vector<WeekSegment> segments;  // all of the day's, in layout order

    // The layout of one day's segments in a column of `room` (fewer than 1 lane counts as
    // 1). Layout order: smaller blockTop first, then larger blockBottom, then smaller event id.
    [[nodiscard]] static WeekColumnLayout make(std::vector<WeekSegment> segments, LaneRoom room);
    // The room of a column `width` points wide: lanes of at least weekReadableLaneWidth, 2
    // points apart, in the width less 5 (at least 1), and how many of them fit beside a
    // weekMoreLaneWidth "+N" lane.
    [[nodiscard]] static LaneRoom laneRoom(double width);
    // Lane `column` of `columns` in a column `width` points wide: 2 points free at its left,
    // 3 at its right, 2 between lanes; with `withMore` the last lane is the narrow "+N" lane
    // and the others share the rest.
    [[nodiscard]] static LaneSpan laneSpan(double width, int column, int columns, bool withMore);
    // "more#" and the id of the More's first hidden segment; "more#" alone without one.
    [[nodiscard]] static QString moreID(const More& more);

    bool operator==(const WeekColumnLayout&) const = default;
};

}  // namespace velmoran
