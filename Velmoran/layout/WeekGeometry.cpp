/*
 * Derives the week grid's column width and day positions from the view width, and from the column
 * width the lanes a day can hold. Separately, it finds the hour label that collides with the now
 * label on the vertical timeline.
 */
#include "layout/WeekGeometry.h"

#include <algorithm>
#include <cmath>

#include "layout/WeekColumnLayout.h"
#include "layout/WeekSegment.h"

namespace velmoran {
namespace {

constexpr double viewMargin = 2;
constexpr double dividerWidth = 1;
// Both labels are 12 points high: an hour's is centred half a point below its line, the now
// label's on the now line.
constexpr double labelHeight = 12;
constexpr double hourLabelDrop = 0.5;

}  // namespace

WeekGeometry WeekGeometry::make(double viewWidth, double scrollerWidth, bool uses24Hour) {
    WeekGeometry geometry;
    geometry.gutter = weekGutterWidth(uses24Hour);
    geometry.innerWidth = std::max(viewWidth - viewMargin - scrollerWidth, 0.0);
    // The gutter and one divider per day come off before the rest is shared; a view too narrow for
    // them gets columns of width 0, not a negative one.
    geometry.columnWidth =
        std::max((geometry.innerWidth - geometry.gutter - WeekRange::dayCount * dividerWidth) /
                     WeekRange::dayCount,
                 0.0);
    return geometry;
}

double WeekGeometry::dayX(int dayIndex) const {
    return gutter + dividerWidth + dayIndex * (columnWidth + dividerWidth);
}

WeekColumnLayout::LaneRoom WeekGeometry::laneRoom() const {
    return WeekColumnLayout::laneRoom(columnWidth);
}

std::optional<int> hourLabelNear(double y) {
    for (int hour = 0; hour < 24; ++hour) {
        const double labelMiddle = weekTimelineY(hour * 60.0) + hourLabelDrop;
        // Labels of equal height overlap when their centres are less than one height apart; at
        // exactly 12 points they only touch, and the hour is not reported.
        if (std::abs(labelMiddle - y) < labelHeight) return hour;
    }
    return std::nullopt;
}

}  // namespace velmoran
