/*
 * Funnels left-button events from two routes, the filter on child items and the item's own
 * handlers, into the same press, move and release steps. They share pressing_: press needs it
 * clear, move and release need it set, so a press or release that arrives by both routes counts
 * once. Points are scene positions, so they agree whichever item received the event.
 */
#include "views/month/MonthDragGesture.h"

#include <QMouseEvent>

namespace velmoran {

MonthDragGesture::MonthDragGesture(QQuickItem* parent) : QQuickItem(parent) {
    setFiltersChildMouseEvents(true);
    // A press that no child takes lands here, so that the moves and the release follow.
    setAcceptedMouseButtons(Qt::LeftButton);
}

MonthDragGesture::~MonthDragGesture() { disappeared(); }

void MonthDragGesture::setMonth(MonthViewState* month) {
    if (month_ == month) return;
    // Done while month_ still names the old state, so the interruption reaches the state that was
    // told of the press.
    if (pressing_) setPressing(false);
    month_ = month;
    Q_EMIT monthChanged();
}

void MonthDragGesture::setPressing(bool pressing) {
    if (pressing_ == pressing) return;
    pressing_ = pressing;
    Q_EMIT pressingChanged();
    if (!pressing && month_) month_->dragInterrupted();
}

bool MonthDragGesture::press(const QMouseEvent& event) {
    // The same press may come through a child and then to the item itself.
    if (event.button() != Qt::LeftButton || pressing_ || !month_) return false;
    start_ = event.scenePosition();
    last_ = start_;
    setPressing(true);
    month_->dragChanged(start_, start_);
    return true;
}

bool MonthDragGesture::move(const QMouseEvent& event) {
    // A move event's button() is NoButton; the buttons held down are in buttons().
    if (!pressing_ || !(event.buttons() & Qt::LeftButton)) return false;
    const QPointF location = event.scenePosition();
    // A repeated point still belongs to the drag, so the answer is true, but the state hears
    // nothing new.
    if (location == last_) return true;
    last_ = location;
    if (month_) month_->dragChanged(start_, location);
    return true;
}

bool MonthDragGesture::release(const QMouseEvent& event) {
    if (!pressing_ || event.button() != Qt::LeftButton) return false;
    // The button may come up at a point no move reported; the state gets that point first, so the
    // drag ends there.
    if (event.scenePosition() != last_) {
        last_ = event.scenePosition();
        if (month_) month_->dragChanged(start_, last_);
    }
    // Must come before setPressing(false), whose dragInterrupted would otherwise reach the state
    // ahead of the end.
    if (month_) month_->dragEnded();
    setPressing(false);
    return true;
}

bool MonthDragGesture::childMouseEventFilter(QQuickItem* /*item*/, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            press(static_cast<QMouseEvent&>(*event));
            break;
        case QEvent::MouseMove:
            move(static_cast<QMouseEvent&>(*event));
            break;
        case QEvent::MouseButtonRelease:
            release(static_cast<QMouseEvent&>(*event));
            break;
        case QEvent::UngrabMouse:
        case QEvent::TouchCancel:
            setPressing(false);
            break;
        default:
            break;
    }
    // Only watched: the child handles its event as if nothing were here.
    return false;
}

void MonthDragGesture::mousePressEvent(QMouseEvent* event) {
    press(*event);
    // Not press()'s result: a press already counted through the child filter returns false here,
    // yet accepting it is what brings the moves and the release to this item.
    event->setAccepted(pressing_);
}

void MonthDragGesture::mouseMoveEvent(QMouseEvent* event) { event->setAccepted(move(*event)); }

void MonthDragGesture::mouseReleaseEvent(QMouseEvent* event) {
    event->setAccepted(release(*event));
}

void MonthDragGesture::mouseUngrabEvent() { setPressing(false); }

void MonthDragGesture::touchUngrabEvent() { setPressing(false); }

void MonthDragGesture::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if ((change == ItemSceneChange && data.window == nullptr) ||
        (change == ItemVisibleHasChanged && !data.boolValue)) {
        disappeared();
    }
}

// Unlike setPressing, this interrupts whether or not a press is under way.
void MonthDragGesture::disappeared() {
    pressing_ = false;
    if (month_) month_->dragInterrupted();
}

}  // namespace velmoran
