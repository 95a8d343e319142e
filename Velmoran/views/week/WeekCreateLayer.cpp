/*
 * Turns the mouse events on a day column's empty time into router calls. A press stores its
 * position, moves are measured against it, and both a release and a lost grab go through
 * `endPress`. A double click is sent at once, and its time decides whether a press end soon after
 * is passed on.
 */
#include "views/week/WeekCreateLayer.h"

#include <QMouseEvent>

#include "views/components/CommonControls.h"

namespace velmoran {
namespace {

constexpr std::chrono::milliseconds doubleClickQuiet{300};

}  // namespace

WeekCreateLayer::WeekCreateLayer(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
}

void WeekCreateLayer::setRouter(WeekDragRouter* router) {
    if (router_ == router) return;
    router_ = router;
    Q_EMIT routerChanged();
}

void WeekCreateLayer::setDayIndex(int dayIndex) {
    if (dayIndex_ == dayIndex) return;
    dayIndex_ = dayIndex;
    Q_EMIT dayIndexChanged();
}

std::optional<std::chrono::milliseconds> WeekCreateLayer::now() const {
    if (!router_ || router_->week() == nullptr) return std::nullopt;
    return router_->week()->sources().display.viewScheduler().now();
}

void WeekCreateLayer::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !router_) {
        event->ignore();
        return;
    }
    press_ = event->position();
    isDragging_ = false;
    // The timeline must not take the drag over as a scroll.
    setKeepMouseGrab(true);
    event->accept();
}

void WeekCreateLayer::mouseMoveEvent(QMouseEvent* event) {
    if (!press_) return;
    const QPointF location = event->position();
    // The distance counts only until the drag starts; afterwards even a step back onto the press
    // is sent, so the range can shrink again.
    if (!isDragging_ && isClickMovement(location - *press_)) return;
    isDragging_ = true;
    if (router_) router_->createDragChanged(dayIndex_, press_->y(), location.y());
}

void WeekCreateLayer::mouseReleaseEvent(QMouseEvent* event) {
    if (press_ && event->button() == Qt::LeftButton) endPress();
}

// Clears `press_` first, so the ungrab that follows a release finds no press and cannot end it
// twice.
void WeekCreateLayer::endPress() {
    press_.reset();
    isDragging_ = false;
    setKeepMouseGrab(false);
    const std::optional<std::chrono::milliseconds> at = now();
    // With a double click at 1000 ms, a press ending at 1120 ms stops here, while one at 1300 ms
    // reaches the router. Without a clock reading nothing is held back.
    if (doubleClickedAt_ && at && *at - *doubleClickedAt_ < doubleClickQuiet) return;
    if (router_) router_->createDragEnded();
}

void WeekCreateLayer::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !router_) return;
    doubleClickedAt_ = now();
    router_->createDoubleClicked(dayIndex_, event->position().y());
}

// A press taken away without its release (a lost grab) still ends, so that no drag stays.
void WeekCreateLayer::mouseUngrabEvent() {
    if (press_) endPress();
}

}  // namespace velmoran
