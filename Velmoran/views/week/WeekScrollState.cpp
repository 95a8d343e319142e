/*
 * Passes each notifying setter's field, new value and own signal to assignIfChanged, so that a
 * change in one measure does not wake readers of another.
 */
#include "views/week/WeekScrollState.h"

#include "foundation/AssignIfChanged.h"

namespace velmoran {

void WeekScrollState::setVisibleTop(double top) {
    assignIfChanged(this, visibleTop_, top, &WeekScrollState::visibleTopChanged);
}

void WeekScrollState::setViewportHeight(double height) {
    assignIfChanged(this, viewportHeight_, height, &WeekScrollState::viewportHeightChanged);
}

void WeekScrollState::setScrolling(bool scrolling) {
    assignIfChanged(this, isScrolling_, scrolling, &WeekScrollState::isScrollingChanged);
}

}  // namespace velmoran
