// Overlapping blocks of one day column side by side. The day's segments are cut into
// clusters of blocks that overlap (blocks that only touch do not); each cluster gets its own
// lanes, first fit, and shares the column width among them. A cluster with more lanes than the
// column can show keeps lanes 0 to cap − 2 as blocks and folds the rest into one More in the
// last lane.
//
//     WeekColumnLayout::maxColumns(47)           // 2: two lanes of 20 points, a 2-point gap
//     WeekColumnLayout::make(threeAt9, 2)        // a Block in lane 0 and a More of two in lane 1
//     WeekColumnLayout::moreID(layout.more[0])   // "more#b#2": its first hidden segment
#pragma once

#include <QString>
#include <vector>

#include "layout/WeekSegment.h"

namespace velmoran {

struct WeekColumnLayout {
    struct Block {
        WeekSegment segment;
        int column = 0;   // its lane, 0 at the left
        int columns = 1;  // lanes sharing the column width in its cluster

        [[nodiscard]] QString id() const { return segment.id(); }
        bool operator==(const Block&) const = default;
    };

    // The hidden segments of one cluster, drawn as one overflow block in the last lane.
    struct More {
        std::vector<WeekSegment> segments;  // the hidden ones, in layout order
        int column = 0;                     // always columns − 1
        int columns = 1;                    // the lane cap
        double top = 0;                     // the smallest blockTop of the hidden segments
        double bottom = 0;                  // the largest blockBottom of the hidden segments
        std::vector<WeekSegment> group;     // the whole cluster, in layout order

        bool operator==(const More&) const = default;
    };

    std::vector<Block> blocks;
    std::vector<More> more;             // at most one per cluster
    std::vector<WeekSegment> segments;  // all of the day's, in layout order

    // The layout of one day's segments with at most `laneCap` lanes (less than 1 counts as 1).
    // Layout order: smaller blockTop first, then larger blockBottom, then smaller event id.
    [[nodiscard]] static WeekColumnLayout make(std::vector<WeekSegment> segments, int laneCap);
    // The most lanes of at least 20 points, 2 points apart, that fit a column of `width`
    // points less 5; at least 1.
    [[nodiscard]] static int maxColumns(double width);
    // "more#" and the id of the More's first hidden segment; "more#" alone without one.
    [[nodiscard]] static QString moreID(const More& more);

    bool operator==(const WeekColumnLayout&) const = default;
};

}  // namespace velmoran
