#include "layout/WeekGeometry.h"

#include <algorithm>
#include <cmath>

#include "layout/WeekColumnLayout.h"
#include "layout/WeekSegment.h"

namespace velmoran {
namespace {

constexpr double viewMargin = 2;
constexpr double dividerWidth = 1;
constexpr double hourLabelClearance = 10;

}  // namespace

WeekGeometry WeekGeometry::make(double viewWidth, double scrollerWidth, bool uses24Hour) {
    WeekGeometry geometry;
    geometry.gutter = weekGutterWidth(uses24Hour);
    geometry.innerWidth = std::max(viewWidth - viewMargin - scrollerWidth, 0.0);
    geometry.columnWidth =
        std::max((geometry.innerWidth - geometry.gutter - WeekRange::dayCount * dividerWidth) /
                     WeekRange::dayCount,
                 0.0);
    return geometry;
}

double WeekGeometry::dayX(int dayIndex) const {
    return gutter + dividerWidth + dayIndex * (columnWidth + dividerWidth);
}

int WeekGeometry::laneCap() const { return WeekColumnLayout::maxColumns(columnWidth); }

std::optional<int> hourLabelNear(double y) {
    for (int hour = 0; hour < 24; ++hour) {
        if (std::abs(weekTimelineY(hour * 60.0) - y) < hourLabelClearance) return hour;
    }
    return std::nullopt;
}

}  // namespace velmoran
