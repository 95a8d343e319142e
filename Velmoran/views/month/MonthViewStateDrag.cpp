// The month drag as the views see it: what the drag layer draws (the floating row and the
// two edge strips) and the grid gesture's calls into the drag model.
#include <utility>

#include "calendar/EventDetailText.h"
#include "layout/MonthDragModel.h"
#include "views/month/MonthViewState.h"

namespace velmoran {

QVariantMap MonthViewState::floating() const {
    const std::optional<MonthDragModel::Floating>& floating = app_.monthDrag().floating();
    if (!floating) return {};
    return {{QStringLiteral("title"), shownEventTitle(floating->event.title)},
            {QStringLiteral("calendarID"), floating->event.calendarID},
            {QStringLiteral("isAllDay"), floating->event.isAllDay},
            {QStringLiteral("x"), floating->origin.x()},
            {QStringLiteral("y"), floating->origin.y()},
            {QStringLiteral("width"), floating->size.width()},
            {QStringLiteral("height"), floating->size.height()},
            {QStringLiteral("returning"), floating->returning}};
}

QVariantMap MonthViewState::strip(MonthEdge edge) const {
    const MonthDragModel& drag = app_.monthDrag();
    const MonthLayout& shown = app_.shownMonth();
    return {{QStringLiteral("rect"),
             edge == MonthEdge::previous ? drag.previousStripRect() : drag.nextStripRect()},
            {QStringLiteral("label"), label(edge, MonthKey{shown.year, shown.month})},
            {QStringLiteral("pill"), drag.pillPoint(edge, drag.pointerOnLeft())},
            {QStringLiteral("shown"), drag.edge() == edge}};
}

void MonthViewState::dragChanged(const QPointF& start, const QPointF& location) {
    const QPointF moved = location - start;
    app_.monthDrag().dragChanged(start, location, QSizeF(moved.x(), moved.y()));
    followWriterMove();
}

void MonthViewState::dragEnded() {
    app_.monthDrag().end();
    followWriterMove();
}

void MonthViewState::dragInterrupted() {
    app_.monthDrag().interrupt();
    // Interrupted as the grid is destroyed: the views are asked again once it is gone.
    if (app_.writerMove() != drawnMove_) refreshSoon();
}

void MonthViewState::followWriterMove() {
    std::optional<MonthWriterMove> move = app_.writerMove();
    if (move == drawnMove_) return;
    // The same move over another day: only the drop marks change, and a step of the pointer
    // must not re-ask every cell for its events.
    if (move && drawnMove_ && move->confirming == drawnMove_->confirming &&
        move->onMonth == drawnMove_->onMonth && move->event == drawnMove_->event) {
        drawnMove_ = std::move(move);
        ++dropRevision_;
        Q_EMIT dropTargetChanged();
        return;
    }
    refresh();
}

}  // namespace velmoran
