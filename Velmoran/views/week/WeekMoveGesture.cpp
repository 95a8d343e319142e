/*
 * Tells a click from a drag and carries the drag through the router. A press stores its scene
 * point, the first move beyond the click distance calls start() to ask for a lift, and from then
 * on a granted lift has each move reported in the card's coordinates. The stage is held in press_,
 * started_ and lifted_. A release ends the move, while interrupted() cancels it, and both leave
 * that state cleared.
 */
#include "views/week/WeekMoveGesture.h"

#include <QCursor>
#include <QMouseEvent>

#include "foundation/Log.h"
#include "views/components/CommonControls.h"

namespace velmoran {
namespace {

QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

WeekMoveGesture::WeekMoveGesture(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
}

WeekMoveGesture::~WeekMoveGesture() { interrupted("disappeared"); }

void WeekMoveGesture::setRouter(WeekDragRouter* router) {
    if (router_ == router) return;
    router_ = router;
    Q_EMIT routerChanged();
}

void WeekMoveGesture::setEventID(const QString& eventID) {
    if (eventID_ == eventID) return;
    eventID_ = eventID;
    Q_EMIT eventIDChanged();
}

void WeekMoveGesture::setGrabbedDayIndex(int day) {
    if (grabbedDayIndex_ == day) return;
    grabbedDayIndex_ = day;
    Q_EMIT grabbedDayIndexChanged();
}

void WeekMoveGesture::setAllDay(bool allDay) {
    if (allDay_ == allDay) return;
    allDay_ = allDay;
    Q_EMIT allDayChanged();
}

// Without a router or card the scene point comes back unchanged.
QPointF WeekMoveGesture::inCard(const QPointF& scene) const {
    QQuickItem* card = router_ ? router_->card() : nullptr;
    return card != nullptr ? card->mapFromScene(scene) : scene;
}

void WeekMoveGesture::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    press_ = event->scenePosition();
    started_ = false;
    lifted_ = false;
    // The timeline must not take the drag over as a scroll.
    setKeepMouseGrab(true);
    event->accept();
}

void WeekMoveGesture::mouseMoveEvent(QMouseEvent* event) {
    if (!press_) return;
    if (!router_ || router_->card() == nullptr) {
        Log::debug().debug(QStringLiteral("week move: context missing"));
        return;
    }
    const QPointF location = event->scenePosition();
    if (!started_) {
        // Leaves started_ false, so a release from here is still a click. Once a drag has started
        // this test is skipped, and moving back near the press does not make it a click again.
        if (isClickMovement(location - *press_)) return;
        start();
    }
    // The router refused the lift: started_ stays true, so the release neither clicks nor ends a
    // move.
    if (!lifted_) {
        setCursor(Qt::ForbiddenCursor);
        return;
    }
    const QPointF point = inCard(location);
    router_->moveDragChanged(point, startContentY_);
    setCursor(router_->landsAt(point, allDay_) ? Qt::ArrowCursor : Qt::ForbiddenCursor);
}

void WeekMoveGesture::start() {
    // Set before the router answers, so a refused lift is not asked for again on the next move.
    // The caller has already checked press_ and router_.
    started_ = true;
    Log::debug().debug(QStringLiteral("week move: drag started"));
    const QPointF press = inCard(*press_);
    lifted_ = router_->beginMove(eventID_, grabbedDayIndex_, press);
    Log::debug().debug(QStringLiteral("week move: lifted=%1").arg(flag(lifted_)));
    // From the press, not from where the threshold was crossed.
    startContentY_ = router_->contentY(press);
}

void WeekMoveGesture::mouseReleaseEvent(QMouseEvent* event) {
    if (!press_ || event->button() != Qt::LeftButton) return;
    Log::debug().debug(
        QStringLiteral("week move: ended started=%1 lifted=%2").arg(flag(started_), flag(lifted_)));
    // Copied because reset() clears both. Clearing first means that if ending the move removes
    // this item, interrupted() finds nothing lifted and does not cancel the finished move.
    const bool started = started_;
    const bool lifted = lifted_;
    reset();
    if (started && lifted && router_) router_->moveDragEnded();
    if (!started) Q_EMIT clicked();
}

void WeekMoveGesture::mouseUngrabEvent() {
    // Must come before reset(), which would clear lifted_ and leave the router's move uncancelled.
    interrupted("cancelled");
    reset();
}

void WeekMoveGesture::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if ((change == ItemSceneChange && data.window == nullptr) ||
        (change == ItemVisibleHasChanged && !data.boolValue)) {
        interrupted("disappeared");
        reset();
    }
}

// After a release the flags are already clear: nothing is logged or cancelled.
void WeekMoveGesture::interrupted(const char* reason) {
    // Read before the flags are cleared; they are cleared before cancelMove(), so a nested call
    // caused by it returns early.
    const bool lifted = lifted_;
    press_.reset();
    started_ = false;
    lifted_ = false;
    if (!lifted) return;
    Log::debug().debug(QStringLiteral("week move: %1 without end").arg(QLatin1String(reason)));
    if (router_) router_->cancelMove(eventID_);
}

void WeekMoveGesture::reset() {
    press_.reset();
    started_ = false;
    lifted_ = false;
    setKeepMouseGrab(false);
    setCursor(Qt::ArrowCursor);
}

}  // namespace velmoran
