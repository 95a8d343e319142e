// The month drag as the views see it: what the drag layer draws (the floating row and the
// two edge strips), the grid gesture's calls into the drag model, and the writer's
// confirmation of a move.
#include <utility>

#include "calendar/EventTexts.h"
#include "layout/MonthDragModel.h"
#include "views/month/MonthViewRules.h"
#include "views/month/MonthViewState.h"
#include "writing/MoveConfirm.h"

namespace velmoran {

namespace {

// The writer's confirmation of a month move, while the month shows it.
struct MonthConfirm {
    MonthWriterMove move;
    MonthMoveAsk ask;
};
// Gathers what the confirmation needs in one place, and is empty unless the writer holds both a
// move and its ask, the move is confirming on the month with a target, and the display is in month
// mode. The target check here is what lets the callers below dereference move.target without
// testing it again.
std::optional<MonthConfirm> monthConfirm(const MonthSources& reads) {
    std::optional<MonthWriterMove> move = reads.writing.writerMove();
    std::optional<MonthMoveAsk> ask = reads.writing.moveAsk();
    if (!move || !ask || !move->confirming || !move->onMonth || !move->target ||
        reads.display.displayMode() != DisplayMode::month) {
        return std::nullopt;
    }
    return MonthConfirm{*move, *ask};
}

QString confirmSentence(const MonthConfirm& confirm, const Calendar& calendar) {
    // False only for a recurring event whose ask is without attendees. A single event gives true
    // even when withAttendees is false, because the first half already decides it.
    const bool attendees = !confirm.ask.recurring || confirm.ask.withAttendees;
    return moveConfirmSentence(confirm.move.event.title, confirm.move.target->start, attendees,
                               calendar);
}

}  // namespace

MonthConfirmRecord MonthViewState::confirm() const {
    const std::optional<MonthConfirm> move = monthConfirm(reads_);
    if (!move) return {};
    return moveConfirmRecord(confirmSentence(*move, reads_.display.calendar()), move->ask);
}

// Places the card beside the best anchor there is: the target day's cell, else the floating row,
// else an empty rectangle at the container's centre. With no confirmation to show, the centre
// itself is returned.
QPointF MonthViewState::confirmOrigin(const QRectF& container, double height) const {
    const std::optional<MonthConfirm> move = monthConfirm(reads_);
    if (!move) return container.center();
    const Calendar calendar = reads_.display.calendar();
    // A height of zero or less cannot place a card, so the record's own estimate stands in for it.
    if (height <= 0) height = confirm().estimate;
    const MonthDragModel& drag = reads_.drag;
    // Cells are looked up by the start of their day, so a target at 15:00 has to be reduced to its
    // day first. The result is empty when the registry has no frame for that day under the shown
    // month's key.
    std::optional<QRectF> anchor =
        drag.registry().cellFrame(calendar.startOfDay(move->move.target->start), shownKey());
    if (!anchor && drag.floating()) anchor = QRectF(drag.floating()->origin, drag.floating()->size);
    if (!anchor) anchor = QRectF(container.center(), QSizeF());
    return confirmCardOrigin(*anchor, container, 196, height);
}

void MonthViewState::answerConfirm(int choice) { actions_.answerMoveConfirm(choice); }

void MonthViewState::openConfirmCalendarApp() {
    if (const std::optional<MonthConfirm> move = monthConfirm(reads_)) {
        // Opens at the event's own start, not at the target day the move is asking about.
        actions_.openCalendarApp(move->move.event.start, QStringLiteral("moveConfirm"));
    }
}

QPointF MonthViewState::quickAddOrigin(const QRectF& cell, const QRectF& grid, const QRectF& inner,
                                       const QSizeF& size) const {
    return monthQuickAddOrigin(cell, grid, inner, size);
}

MonthFloatingRecord MonthViewState::floating() const {
    const std::optional<MonthDragModel::Floating>& floating = reads_.drag.floating();
    if (!floating) return {};
    return {true,
            shownEventTitle(floating->event.title),
            floating->event.calendarID,
            floating->event.isAllDay,
            floating->origin.x(),
            floating->origin.y(),
            floating->size.width(),
            floating->size.height(),
            floating->returning};
}

MonthEdgeStripRecord MonthViewState::strip(MonthEdge edge) const {
    const MonthDragModel& drag = reads_.drag;
    const MonthLayout& shown = reads_.display.shownMonth();
    // The last value marks this strip as the active one, and holds for one edge at a time because
    // the model's edge is compared with the edge asked for.
    return {edge == MonthEdge::previous ? drag.previousStripRect() : drag.nextStripRect(),
            label(edge, MonthKey{shown.year, shown.month}),
            drag.pillPoint(edge, drag.pointerOnLeft()), drag.edge() == edge};
}

void MonthViewState::dragChanged(const QPointF& start, const QPointF& location) {
    // The drag model takes the translation as a size, so its parts may be negative: from (10, 20)
    // to (25, 15) it is (15, -5).
    const QPointF moved = location - start;
    reads_.drag.dragChanged(start, location, QSizeF(moved.x(), moved.y()));
    followWriterMove();
}

void MonthViewState::dragEnded() {
    reads_.drag.end();
    followWriterMove();
}

void MonthViewState::dragInterrupted() {
    reads_.drag.interrupt();
    // Interrupted as the grid is destroyed: the views follow once it is gone.
    if (reads_.writing.writerMove() != drawnMove_) refreshSoon();
}

// Brings the drawn days in line with the writer's move after a drag step. An unchanged move costs
// nothing, a move that differs only in its target repaints the drop marks, and anything else takes
// the full refresh.
void MonthViewState::followWriterMove() {
    std::optional<MonthWriterMove> move = reads_.writing.writerMove();
    if (move == drawnMove_) return;
    // The same move over another day: only the drop marks change, and a step of the pointer
    // must not read every cell again.
    if (move && drawnMove_ && move->confirming == drawnMove_->confirming &&
        move->onMonth == drawnMove_->onMonth && move->event == drawnMove_->event) {
        // Stored before the loop, since the marks below are computed from drawnMove_ and the next
        // drag step compares against it.
        drawnMove_ = std::move(move);
        std::vector<MonthDaysModel::Day> days = days_.days();
        const Calendar calendar = reads_.display.calendar();
        for (MonthDaysModel::Day& day : days)
            day.isDropTarget = MonthDragModel::isDropTarget(day.date, drawnMove_, calendar);
        days_.update(std::move(days));
        return;
    }
    // Reached when a move appears or goes away, or when its event, confirming or onMonth differs
    // from what was drawn.
    refresh();
}

}  // namespace velmoran
