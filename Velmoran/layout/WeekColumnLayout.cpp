#include "layout/WeekColumnLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <span>

namespace velmoran {
namespace {

constexpr double columnInset = 5;
constexpr double laneGap = 2;
constexpr double minimumLaneWidth = 20;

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

void layOutCluster(std::span<const Placed> cluster, int cap, WeekColumnLayout& layout) {
    const std::vector<int> lanes = firstFitLanes(cluster);
    const int laneCount = *std::max_element(lanes.begin(), lanes.end()) + 1;
    if (laneCount <= cap) {
        for (std::size_t i = 0; i < cluster.size(); ++i) {
            layout.blocks.push_back({cluster[i].segment, lanes[i], laneCount});
        }
        return;
    }
    WeekColumnLayout::More more;
    more.column = cap - 1;
    more.columns = cap;
    for (std::size_t i = 0; i < cluster.size(); ++i) {
        const Placed& p = cluster[i];
        more.group.push_back(p.segment);
        if (lanes[i] < cap - 1) {
            layout.blocks.push_back({p.segment, lanes[i], cap});
            continue;
        }
        more.top = more.segments.empty() ? p.top : std::min(more.top, p.top);
        more.bottom = more.segments.empty() ? p.bottom : std::max(more.bottom, p.bottom);
        more.segments.push_back(p.segment);
    }
    layout.more.push_back(std::move(more));
}

}  // namespace

WeekColumnLayout WeekColumnLayout::make(std::vector<WeekSegment> segments, int laneCap) {
    const int cap = std::max(laneCap, 1);
    std::vector<Placed> placed;
    placed.reserve(segments.size());
    for (WeekSegment& segment : segments) {
        const double top = segment.blockTop();
        const double bottom = segment.blockBottom();
        placed.push_back({std::move(segment), top, bottom});
    }
    std::stable_sort(placed.begin(), placed.end(), inLayoutOrder);

    WeekColumnLayout layout;
    layout.segments.reserve(placed.size());
    for (const Placed& p : placed) layout.segments.push_back(p.segment);
    std::size_t first = 0;
    while (first < placed.size()) {
        double runningBottom = placed[first].bottom;
        std::size_t past = first + 1;
        while (past < placed.size() && placed[past].top < runningBottom) {
            runningBottom = std::max(runningBottom, placed[past].bottom);
            ++past;
        }
        layOutCluster(std::span(placed).subspan(first, past - first), cap, layout);
        first = past;
    }
    return layout;
}

int WeekColumnLayout::maxColumns(double width) {
    const double usable = width > columnInset ? width - columnInset : 0;
    const double lanes = std::floor((usable + laneGap) / (minimumLaneWidth + laneGap));
    return static_cast<int>(std::clamp(lanes, 1.0, static_cast<double>(INT_MAX)));
}

QString WeekColumnLayout::moreID(const More& more) {
    if (more.segments.empty()) return QStringLiteral("more#");
    return QStringLiteral("more#") + more.segments.front().id();
}

}  // namespace velmoran
