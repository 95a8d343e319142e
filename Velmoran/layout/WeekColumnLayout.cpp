/*
 * Places one day's blocks in lanes. `make` sorts the segments, cuts them into clusters and passes
 * each cluster on to get its lanes, folding what does not fit into a More. The layout holds lane
 * numbers, not positions: `laneRoom` first says how many lanes a width allows, and `laneSpan`
 * later turns a lane number into x and width. Both rest on the same insets and gap, so a change to
 * one must be carried into the other.
 */
#include "layout/WeekColumnLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <span>

namespace velmoran {
namespace {

constexpr double columnInset = 5;
constexpr double leftInset = 2;
constexpr double laneGap = 2;

// A segment with its block's edges, worked out once for the sort and the passes.
struct Placed {
    WeekSegment segment;
    double top;
    double bottom;
};

bool inLayoutOrder(const Placed& a, const Placed& b) {
    if (a.top != b.top) return a.top < b.top;
    if (a.bottom != b.bottom) return a.bottom > b.bottom;
    return a.segment.event.id < b.segment.event.id;
}

// The lane of each segment of one cluster, first fit in layout order.
std::vector<int> firstFitLanes(std::span<const Placed> cluster) {
    std::vector<double> laneBottoms;
    std::vector<int> lanes;
    lanes.reserve(cluster.size());
    for (const Placed& p : cluster) {
        // `<=` lets a block reuse a lane whose last block ends exactly at its top. Blocks 0–60,
        // 0–30 and 30–90 get lanes 0, 1 and 1.
        const auto fit = std::find_if(laneBottoms.begin(), laneBottoms.end(),
                                      [&](double bottom) { return bottom <= p.top; });
        if (fit == laneBottoms.end()) {
            lanes.push_back(static_cast<int>(laneBottoms.size()));
            laneBottoms.push_back(p.bottom);
        } else {
            lanes.push_back(static_cast<int>(fit - laneBottoms.begin()));
            *fit = p.bottom;
        }
    }
    return lanes;
}

void layOutCluster(std::span<const Placed> cluster, WeekColumnLayout::LaneRoom room,
                   WeekColumnLayout& layout) {
    const std::vector<int> lanes = firstFitLanes(cluster);
    // A cluster holds at least its first segment, so there is a largest lane to read.
    const int laneCount = *std::max_element(lanes.begin(), lanes.end()) + 1;
    if (laneCount <= room.lanes) {
        for (std::size_t i = 0; i < cluster.size(); ++i) {
            layout.blocks.push_back({cluster[i].segment, lanes[i], laneCount, false});
        }
        return;
    }
    // Lanes were assigned without a limit, and those from `shown` up are now hidden. With room {2,
    // 1} and lanes 0, 1 and 2, lane 0 is drawn as one of two columns and the other two segments go
    // into the More. When `shown` is 0, the More takes the whole cluster.
    const int shown = room.besideMore;
    WeekColumnLayout::More more;
    more.column = shown;
    more.columns = shown + 1;
    for (std::size_t i = 0; i < cluster.size(); ++i) {
        const Placed& p = cluster[i];
        more.group.push_back(p.segment);
        if (lanes[i] < shown) {
            layout.blocks.push_back({p.segment, lanes[i], more.columns, true});
            continue;
        }
        // The first hidden segment sets both edges, since the default top of 0 would win the
        // `min`. The test therefore has to come before the segment is added.
        more.top = more.segments.empty() ? p.top : std::min(more.top, p.top);
        more.bottom = more.segments.empty() ? p.bottom : std::max(more.bottom, p.bottom);
        more.segments.push_back(p.segment);
    }
    layout.more.push_back(std::move(more));
}

}  // namespace

WeekColumnLayout WeekColumnLayout::make(std::vector<WeekSegment> segments, LaneRoom room) {
    room.lanes = std::max(room.lanes, 1);
    // Keeping `besideMore` within `lanes` ensures that a cluster with too many lanes hides at
    // least one segment, so its More is not empty.
    room.besideMore = std::clamp(room.besideMore, 0, room.lanes);
    std::vector<Placed> placed;
    placed.reserve(segments.size());
    for (WeekSegment& segment : segments) {
        // The edges must be read before the segment is moved into `placed`.
        const double top = segment.blockTop();
        const double bottom = segment.blockBottom();
        placed.push_back({std::move(segment), top, bottom});
    }
    // The cluster cut and the first fit both rely on ascending tops.
    std::stable_sort(placed.begin(), placed.end(), inLayoutOrder);

    WeekColumnLayout layout;
    layout.segments.reserve(placed.size());
    for (const Placed& p : placed) layout.segments.push_back(p.segment);
    std::size_t first = 0;
    while (first < placed.size()) {
        double runningBottom = placed[first].bottom;
        std::size_t past = first + 1;
        // The lowest bottom so far counts, not the previous block's: 0–100, 10–20 and 50–60 form
        // one cluster, although the last two do not overlap each other.
        while (past < placed.size() && placed[past].top < runningBottom) {
            runningBottom = std::max(runningBottom, placed[past].bottom);
            ++past;
        }
        layOutCluster(std::span(placed).subspan(first, past - first), room, layout);
        first = past;
    }
    return layout;
}

WeekColumnLayout::LaneRoom WeekColumnLayout::laneRoom(double width) {
    const double usable = width > columnInset ? width - columnInset : 0;
    const auto count = [](double lanes, double least) {
        // Clamped before the cast, because converting a double beyond the range of int is
        // undefined.
        return static_cast<int>(std::clamp(std::floor(lanes), least, static_cast<double>(INT_MAX)));
    };
    LaneRoom room;
    // n lanes have n − 1 gaps, so one gap is added before dividing by lane plus gap. Width 78.9
    // leaves 73.9, and 75.9 ÷ 32 gives 2 lanes; beside the "+N" each lane brings its own gap, and
    // 53.9 ÷ 32 gives 1.
    room.lanes = count((usable + laneGap) / (weekReadableLaneWidth + laneGap), 1);
    room.besideMore = std::min(
        count((usable - weekMoreLaneWidth) / (weekReadableLaneWidth + laneGap), 0), room.lanes);
    return room;
}

WeekColumnLayout::LaneSpan WeekColumnLayout::laneSpan(double width, int column, int columns,
                                                      bool withMore) {
    const double usable = width > columnInset ? width - columnInset : 0;
    const int lanes = std::max(columns, 1);
    if (withMore && lanes > 1) {
        if (column >= lanes - 1) {
            return {leftInset + std::max(usable - weekMoreLaneWidth, 0.0),
                    std::min(weekMoreLaneWidth, usable)};
        }
        // The gap before the "+N" lane comes off here, which leaves lanes − 2 gaps among the
        // blocks. For width 78.9 and two lanes, the block gets 73.9 − 20 − 2 = 51.9 points.
        const double room = std::max(usable - weekMoreLaneWidth - laneGap, 0.0);
        const double lane = (room - (lanes - 2) * laneGap) / (lanes - 1);
        return {leftInset + column * (lane + laneGap), lane};
    }
    const double lane = (usable - (lanes - 1) * laneGap) / lanes;
    return {leftInset + column * (lane + laneGap), lane};
}

QString WeekColumnLayout::moreID(const More& more) {
    if (more.segments.empty()) return QStringLiteral("more#");
    return QStringLiteral("more#") + more.segments.front().id();
}

}  // namespace velmoran
