/*
 * Passes create and move drags on to the week's actions and scrolls the timeline while the pointer
 * rests near an edge. A drag step stores the latest pointer in `create_` or `move_`, sends it on,
 * and starts the loop if the edge speed there is not zero. From then on `tick` reads the stored
 * drag, asks for a new top, resends the step and schedules itself again. Ending or cancelling a
 * drag clears its record and stops the loop before the actions hear of it.
 */
#include "views/week/WeekDragRouter.h"

#include <algorithm>

#include "views/week/WeekViewRules.h"
#include "writing/WeekCreateRange.h"

namespace velmoran {
namespace {

constexpr std::chrono::milliseconds tickInterval{16};
// A move starts the loop only with the pointer this close to the viewport.
constexpr double moveStartBand = 24;

}  // namespace

void WeekDragRouter::setWeek(WeekViewState* week) {
    if (week_ == week) return;
    // The pending tick and `lastTick_` belong to the old week's scheduler, so the loop must stop
    // before the week is replaced.
    stopLoop();
    week_ = week;
    Q_EMIT weekChanged();
}

void WeekDragRouter::setScrollState(WeekScrollState* scroll) {
    if (scroll_ == scroll) return;
    stopLoop();
    scroll_ = scroll;
    Q_EMIT scrollStateChanged();
}

void WeekDragRouter::setCard(QQuickItem* card) {
    if (card_ == card) return;
    card_ = card;
    Q_EMIT cardChanged();
}

// Reads `scroll_` unchecked: callers test `ready()` first.
double WeekDragRouter::edgeSpeed(double pointerInViewport) const {
    return weekEdgeScrollSpeed(pointerInViewport, scroll_->viewportHeight());
}

void WeekDragRouter::createDragChanged(int dayIndex, double startY, double currentY) {
    if (!ready()) return;
    // The pointer is kept relative to the viewport so that it stays valid while the content
    // scrolls: content y 730 with the visible top at 400 is stored as 330.
    create_ = CreateDrag{dayIndex, startY, currentY - scroll_->visibleTop()};
    // Steps sent while the loop scrolls play no haptic.
    week_->actions().createDragStep(dayIndex, autoScrolling(), startY, currentY);
    // Without leave to create, the edges still scroll.
    if (edgeSpeed(create_->pointerInViewport) == 0 || autoScrolling()) return;
    startLoop();
}

void WeekDragRouter::createDragEnded() {
    create_.reset();
    stopLoop();
    if (week_) week_->actions().finishCreateDrag();
}

void WeekDragRouter::createDoubleClicked(int dayIndex, double y) {
    if (week_) week_->actions().beginWeekQuickAdd(dayIndex, y);
}

bool WeekDragRouter::beginMove(const QString& eventID, int grabbedDayIndex, const QPointF& press) {
    if (!ready()) return false;
    const std::optional<CalendarEvent> event = week_->event(eventID);
    if (!event) return false;
    int day = grabbedDayIndex;
    if (event->isAllDay) {
        // A band over several days lifts the day under the press.
        day = week_->dayIndexAt(press.x()).value_or(grabbedDayIndex);
    }
    return week_->actions().beginWeekMove(*event, day);
}

// Card y 500 with the timeline starting at 120 and scrolled to 300 gives 680. The result changes
// with scrolling even when the pointer does not move.
double WeekDragRouter::contentY(const QPointF& point) const {
    if (!ready()) return point.y();
    return point.y() - week_->card().timelineTop + scroll_->visibleTop();
}

void WeekDragRouter::moveDragChanged(const QPointF& location, double startContentY) {
    if (!ready()) return;
    move_ = MoveDrag{location, startContentY};
    sendMoveStep(autoScrolling());
    const double y = location.y() - week_->card().timelineTop;
    // The band limits only the start. A loop already running goes on with the pointer farther out,
    // as `tick` checks just the speed.
    if (y < -moveStartBand || y > scroll_->viewportHeight() + moveStartBand) return;
    if (edgeSpeed(y) == 0 || autoScrolling()) return;
    startLoop();
}

void WeekDragRouter::sendMoveStep(bool silent) {
    if (!move_ || !ready()) return;
    const WeekDropZone zone = week_->dropZone(move_->location, *scroll_);
    // Travel is measured in content points, so scrolling 40 points under a still pointer adds 40
    // to it.
    week_->actions().weekMoveStep(zone, silent, contentY(move_->location) - move_->startContentY);
}

void WeekDragRouter::moveDragEnded() {
    move_.reset();
    stopLoop();
    if (week_) week_->actions().finishMoveDrag();
}

void WeekDragRouter::cancelMove(const QString& eventID) {
    move_.reset();
    stopLoop();
    if (week_) week_->actions().cancelMove(eventID);
}

// Uses the same zone lookup as the move steps, so the answer agrees with the zone they send. An
// all-day event over the timeline gets false, as does a timed one over the all-day zone.
bool WeekDragRouter::landsAt(const QPointF& location, bool allDay) const {
    if (!ready()) return false;
    const WeekDropZone zone = week_->dropZone(location, *scroll_);
    return allDay ? std::holds_alternative<WeekDropZone::AllDay>(zone.value)
                  : std::holds_alternative<WeekDropZone::Timeline>(zone.value);
}

void WeekDragRouter::setLooping(bool looping) {
    if (looping_ == looping) return;
    looping_ = looping;
    Q_EMIT autoScrollingChanged();
}

// Called only while no loop runs, which keeps a single tick pending.
void WeekDragRouter::startLoop() {
    Scheduler& scheduler = week_->sources().display.viewScheduler();
    lastTick_ = scheduler.now();
    // The first tick comes at once and scrolls almost nothing.
    tick_ = scheduler.after(std::chrono::milliseconds(0), [this] { tick(); });
    setLooping(true);
}

// A cancelled tick never runs, so a loop stopped here cannot outlive it beside a new one.
void WeekDragRouter::stopLoop() {
    tick_.cancel();
    setLooping(false);
}

void WeekDragRouter::tick() {
    std::optional<double> pointer;
    if (create_ && ready()) {
        pointer = create_->pointerInViewport;
    } else if (move_ && ready()) {
        pointer = move_->location.y() - week_->card().timelineTop;
    }
    if (!pointer || edgeSpeed(*pointer) == 0) {
        // Nothing is pending at this point, so clearing the flag is enough, and the next drag step
        // near an edge can start the loop anew.
        setLooping(false);
        return;
    }
    // Speed times the time measured, so late ticks keep the speed.
    const std::chrono::milliseconds now = week_->sources().display.viewScheduler().now();
    const double seconds = std::chrono::duration<double>(now - lastTick_).count();
    lastTick_ = now;
    // Zero when the viewport is taller than the timeline, which pins the top at 0.
    const double limit = std::max(weekTimelineHeight - scroll_->viewportHeight(), 0.0);
    // At 500 points a second, 16 ms adds 8 points: from 275 with a limit of 280 the top becomes
    // 280, not 283. At the limit the loop keeps running and asks for the same top.
    const double top =
        std::min(std::max(scroll_->visibleTop() + edgeSpeed(*pointer) * seconds, 0.0), limit);
    Q_EMIT scrollRequested(top);
    if (create_) {
        // Built from the new `top`, not from `scroll_`, which this branch leaves alone; the next
        // tick advances only if the receiver of `scrollRequested` has updated the visible top.
        week_->actions().createDragStep(create_->dayIndex, true, create_->press,
                                        top + create_->pointerInViewport);
    } else {
        // The zone and the travel see the new top at once.
        scroll_->setVisibleTop(top);
        sendMoveStep(true);
    }
    tick_ = week_->sources().display.viewScheduler().after(tickInterval, [this] { tick(); });
}

}  // namespace velmoran
