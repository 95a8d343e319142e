/*
 * Turns a press and drag in the month grid into either the move of an event row or the selection
 * of a run of days. The first movement past the threshold fixes the kind of the gesture in
 * session_; later pointer positions, cell reports and edge timer firings are judged against the
 * last pointer position kept there. The writer, reached through app_, holds the move itself, while
 * this model keeps its visible side: the floating copy and where it came from. A released row
 * therefore stays lifted until handleMoveOutcome() hears the result, whereas a range ends at
 * release in a month quick add.
 */
#include "layout/MonthDragModel.h"

#include <QPointer>
#include <cmath>
#include <utility>

#include "calendar/AccessState.h"
#include "foundation/AssignIfChanged.h"
#include "foundation/Log.h"
#include "input/InputSession.h"

namespace velmoran {
namespace {

void logDrag(const char* line) { Log::debug().debug(QString::fromLatin1(line)); }

// Write-only access is enough for a range drag, which ends in creating an event and reads none.
bool mayWrite(CalendarAuthorization authorization) {
    return authorization == CalendarAuthorization::fullAccess ||
           authorization == CalendarAuthorization::writeOnly;
}

}  // namespace

MonthDragModel::MonthDragModel(MonthEdgeClock& clock, DragCursorSink& cursors, QObject* parent)
    : QObject(parent), clock_(clock), cursors_(cursors), timer_(clock) {
    // The callback holds a QPointer, so a firing that arrives after the model is gone does
    // nothing.
    timer_.onNavigate = [self = QPointer<MonthDragModel>(this)](MonthEdge edge) {
        if (self) self->edgeFired(edge);
    };
}

// ---- observed fields ----

void MonthDragModel::setFloating(std::optional<Floating> floating) {
    // The one place that writes floating_, which keeps the field and its change signal together;
    // the setters below do the same for their fields.
    assignIfChanged(this, floating_, std::move(floating), &MonthDragModel::floatingChanged);
}
void MonthDragModel::setRange(std::optional<MonthRange> range) {
    assignIfChanged(this, range_, std::move(range), &MonthDragModel::rangeChanged);
}
void MonthDragModel::setPointerOnLeft(bool onLeft) {
    assignIfChanged(this, pointerOnLeft_, onLeft, &MonthDragModel::pointerOnLeftChanged);
}
void MonthDragModel::setEdge(std::optional<MonthEdge> edge) {
    assignIfChanged(this, edge_, edge, &MonthDragModel::edgeChanged);
}
void MonthDragModel::setOriginEventID(std::optional<QString> id) {
    assignIfChanged(this, originEventID_, std::move(id), &MonthDragModel::originEventIDChanged);
}
void MonthDragModel::setGridFrame(const QRectF& frame) {
    assignIfChanged(this, gridFrame_, frame, &MonthDragModel::gridFrameChanged);
}
void MonthDragModel::setInputBottom(double y) {
    assignIfChanged(this, inputBottom_, y, &MonthDragModel::inputBottomChanged);
}
void MonthDragModel::setPanelSize(const QSizeF& size) {
    assignIfChanged(this, panelSize_, size, &MonthDragModel::panelSizeChanged);
}

// ---- the gesture ----

void MonthDragModel::dragChanged(const QPointF& start, const QPointF& location,
                                 const QSizeF& translation) {
    setPointerOnLeft(location.x() < panelSize_.width() * 0.5);
    if (!session_) {
        // The distance is measured in a straight line: a translation of (2, 2) is about 2.8 and
        // still a press, (3, 1) is about 3.2 and starts the drag.
        if (std::hypot(translation.width(), translation.height()) <= dragThreshold) return;
        // Decided once, from the press point rather than the current one, so the row or cell first
        // pressed counts. A refusal is stored too, as an ignored session, which keeps later
        // movements of the same gesture from trying again.
        session_ = lift(start);
    }
    switch (session_->kind) {
        case Session::Kind::ignored:
            break;
        case Session::Kind::blocked:
            cursors_.set(DragCursor::notAllowed);
            break;
        case Session::Kind::lifted:
            moveLifted(location);
            break;
        case Session::Kind::range:
            moveRange(location);
            break;
    }
}

// Callers must have found a shown month first, since app_ is used unchecked here. A detail card
// that stays open or a quick add with input refuses the drag, and a month quick add that is being
// saved is left open.
bool MonthDragModel::closeForDrag() {
    if (!app_->actions.dismissDayListAndDetail() || app_->reads.open.quickAddHasInput())
        return false;
    app_->reads.input.dismissResultLine();
    if (!app_->reads.writing.savingMonthQuickAdd()) app_->actions.closeMonthQuickAdd();
    return true;
}

// A point that hits no row falls through to beginRange(). Without an attached application there is
// no shown month, and beginRange() then yields an ignored session.
MonthDragModel::Session MonthDragModel::lift(const QPointF& p) {
    const std::optional<MonthKey> month = shownMonth();
    if (!month) return beginRange(p);
    const auto row = registry_.row(p, *month);
    if (!row) return beginRange(p);
    const CalendarEvent& event = row->value.event;
    const QRectF& frame = row->frame;
    if (app_->reads.writing.moveBlockReason(event) != 0) {
        logDrag("month move: blocked");
        return {Session::Kind::blocked, {}, {}, std::nullopt, std::nullopt};
    }
    if (!closeForDrag()) return {};
    // What remains of an earlier move goes before the new grab: its copy may still be flying back,
    // with returnTask_ waiting to remove it.
    origin_.reset();
    setFloating(std::nullopt);
    returnTask_.cancel();
    if (!app_->actions.grabMonthMove(event, row->value.day, app_->reads.display.calendar()))
        return {};
    logDrag("month move: lifted");
    origin_ = Origin{event.id, *month, frame};
    setOriginEventID(event.id);
    // Only the horizontal grip is kept: a row with its left edge at 100, pressed at 130, has its
    // copy at 220 when the pointer is at 250. Vertically the copy hangs floatingDrop below the
    // pointer wherever the row was gripped.
    const QSizeF grabOffset(p.x() - frame.left(), p.y() - frame.top());
    setFloating(Floating{event, frame.size(),
                         QPointF(p.x() - grabOffset.width(), p.y() + floatingDrop), false});
    return {Session::Kind::lifted, event.id, grabOffset, p, std::nullopt};
}

MonthDragModel::Session MonthDragModel::beginRange(const QPointF& p) {
    const std::optional<MonthKey> month = shownMonth();
    if (!month || app_->reads.display.displayMode() != DisplayMode::month ||
        !mayWrite(app_->reads.access.authorization()) || registry_.hitsMore(p)) {
        return {};
    }
    const auto cell = registry_.cell(p, *month);
    if (!cell || !closeForDrag()) return {};
    app_->actions.cancelWriterFlow();
    app_->reads.input.hidePreview();
    // Anchor and range ends are starts of days, so endRange() can compare them for equality.
    const QDateTime day = app_->reads.display.calendar().startOfDay(cell->value.day);
    setRange(MonthRange{day, day});
    logDrag("month range: begin");
    return {Session::Kind::range, {}, {}, p, day};
}

void MonthDragModel::followEdge(const QPointF& q) {
    const std::optional<MonthEdge> zone = edgeZone(q);
    timer_.set(zone);
    setEdge(zone);
}

void MonthDragModel::moveLifted(const QPointF& q) {
    if (!session_) return;
    // Stored before anything else, because reevaluate() works from lastPointer and not from an
    // argument.
    session_->lastPointer = q;
    if (floating_) {
        Floating moved = *floating_;
        moved.origin = QPointF(q.x() - session_->grabOffset.width(), q.y() + floatingDrop);
        setFloating(std::move(moved));
    }
    followEdge(q);
    const bool found = reevaluate();
    // An edge zone is no drop target but still shows the arrow, since resting there pages the
    // month. followEdge() must have run by now for edge_ to be current.
    cursors_.set(edge_ || found ? DragCursor::arrow : DragCursor::notAllowed);
}

void MonthDragModel::moveRange(const QPointF& q) {
    if (!session_) return;
    session_->lastPointer = q;
    followEdge(q);
    // The result is not needed: between cells the selection keeps its last extent, and only
    // leaving the panel changes the cursor.
    reevaluate();
    cursors_.set(outsidePanel(q) ? DragCursor::notAllowed : DragCursor::arrow);
}

bool MonthDragModel::reevaluate() {
    if (!app_ || !session_ || !session_->lastPointer) return false;
    switch (session_->kind) {
        case Session::Kind::range:
            return reevaluateRange(*session_->lastPointer);
        case Session::Kind::lifted:
            return reevaluateLifted(*session_->lastPointer);
        case Session::Kind::ignored:
        case Session::Kind::blocked:
            break;
    }
    return false;
}

bool MonthDragModel::reevaluateRange(const QPointF& q) {
    const std::optional<MonthKey> month = shownMonth();
    // Over an edge zone or a gap the range stays as it was, unlike a lifted row, whose target is
    // cleared there.
    if (!month || edgeZone(q)) return false;
    const auto cell = registry_.cell(q, *month);
    if (!cell || !session_->anchor) return false;
    setRange(MonthRange::ordered(*session_->anchor,
                                 app_->reads.display.calendar().startOfDay(cell->value.day)));
    return true;
}

bool MonthDragModel::reevaluateLifted(const QPointF& q) {
    // Once the writer asks for confirmation or has turned to another event, the pointer must no
    // longer retarget the move.
    if (!liftedMoveIsCurrent(session_->eventID)) return false;
    const std::optional<MonthKey> month = shownMonth();
    if (!month) return false;
    std::optional<QDateTime> day;
    if (!edgeZone(q)) {
        if (const auto cell = registry_.cell(q, *month)) day = cell->value.day;
    }
    // Called with no day as well, so that the writer drops a target the pointer has left.
    app_->actions.retargetMonthMove(day, app_->reads.display.calendar());
    return day.has_value();
}

bool MonthDragModel::liftedMoveIsCurrent(const QString& eventID) const {
    const std::optional<MonthWriterMove> move = app_->reads.writing.writerMove();
    return move && !move->confirming && move->event.id == eventID;
}

void MonthDragModel::stopEdge() {
    timer_.stop();
    setEdge(std::nullopt);
    cursors_.set(DragCursor::arrow);
}

void MonthDragModel::end() {
    // The session is taken out first, so calls that come back during the rest find no running
    // drag. The edge and cursor are reset even when the press never became a drag.
    const std::optional<Session> session = std::exchange(session_, std::nullopt);
    stopEdge();
    if (!session) return;
    if (session->kind == Session::Kind::range) {
        endRange(session);
    } else if (session->kind == Session::Kind::lifted && app_ &&
               liftedMoveIsCurrent(session->eventID)) {
        logDrag("month move: ended");
        app_->actions.finishMoveDrag();
    }
}

void MonthDragModel::endRange(const std::optional<Session>& session) {
    const std::optional<MonthRange> r = range_;
    setRange(std::nullopt);
    if (!session || !app_ || !r) return;
    // A selection released outside the panel is dropped.
    if (session->lastPointer && outsidePanel(*session->lastPointer)) return;
    QRectF frame;
    if (const std::optional<MonthKey> month = shownMonth()) {
        const QDateTime anchor = session->anchor.value_or(r->first);
        // The end away from the anchor is where the pointer was. With the anchor on the 10th and a
        // range of 7 to 10, that is the 7th; with 10 to 14 it is the 14th. If the month was paged
        // and that day has no frame, the last day's frame is tried, then an empty rectangle.
        const QDateTime far = anchor == r->first ? r->last : r->first;
        frame = registry_.cellFrame(far, *month)
                    .value_or(registry_.cellFrame(r->last, *month).value_or(QRectF()));
    }
    app_->actions.beginMonthQuickAdd(r->first, r->last, frame);
}

void MonthDragModel::interrupt() {
    if (!session_) return;
    // Unlike end(), this opens no quick add and hands over no drop: a lifted move is cancelled at
    // the writer and a range just disappears.
    const Session session = *std::exchange(session_, std::nullopt);
    stopEdge();
    if (session.kind == Session::Kind::lifted) {
        logDrag("month move: interrupted");
        if (app_) app_->actions.cancelMove(session.eventID);
    } else if (session.kind == Session::Kind::range) {
        setRange(std::nullopt);
    }
}

bool MonthDragModel::cancelRange() {
    if (!range_ || !session_ || session_->kind != Session::Kind::range) return false;
    // The pointer may still be down: the rest of the gesture does nothing.
    session_->kind = Session::Kind::ignored;
    setRange(std::nullopt);
    stopEdge();
    return true;
}

// ---- the move's outcome ----

void MonthDragModel::handleMoveOutcome(const MonthWriterMove& draft, MonthMoveOutcome outcome) {
    // Moves begun outside the month view, or of an event other than the one lifted here, leave the
    // drag state alone.
    if (!draft.onMonth || !origin_ || origin_->eventID != draft.event.id) return;
    switch (outcome) {
        case MonthMoveOutcome::unchanged:
        case MonthMoveOutcome::saved:
            clearMoveState();
            return;
        case MonthMoveOutcome::confirming:
            // The copy and origin_ stay while the question is open, because the answer may still
            // send the row back.
            timer_.stop();
            setEdge(std::nullopt);
            return;
        case MonthMoveOutcome::returned:
        case MonthMoveOutcome::failed:
            break;
    }
    timer_.stop();
    setEdge(std::nullopt);
    const Origin origin = *origin_;
    // If the button is still down, further movement would pull the returning copy back to the
    // pointer.
    if (session_ && session_->eventID == origin.eventID) session_->kind = Session::Kind::ignored;
    const std::optional<MonthKey> shown = shownMonth();
    if (shown && !(*shown == origin.month) &&
        app_->reads.display.displayMode() == DisplayMode::month) {
        // Counting in months carries across years: December 2025 is 24312 and January 2026 is
        // 24313, so the shift back is -1. The month is restored because the stored frame belongs
        // to the grid the row was lifted from.
        const int n =
            (origin.month.year * 12 + origin.month.month) - (shown->year * 12 + shown->month);
        app_->actions.handleNavigationKey(NavigationTarget::shift(n), QStringLiteral("dragReturn"),
                                          true, false);
    }
    animateReturn(origin.frame.topLeft());
}

void MonthDragModel::clearMoveState() {
    timer_.stop();
    setEdge(std::nullopt);
    returnTask_.cancel();
    origin_.reset();
    setFloating(std::nullopt);
    setOriginEventID(std::nullopt);
}

void MonthDragModel::animateReturn(const QPointF& to) {
    // With the origin gone, a second outcome for the same event is ignored and cannot restart the
    // return.
    origin_.reset();
    if (!floating_) {
        setOriginEventID(std::nullopt);
        return;
    }
    Floating returning = *floating_;
    returning.returning = true;
    returning.origin = to;
    setFloating(std::move(returning));
    // The handle lives in the model: a model that is gone never wakes.
    returnTask_ = clock_.sleep(clock_.now() + returnDuration, [this] {
        // Only a copy still marked as returning is removed; a newly lifted one has the flag unset.
        if (floating_ && floating_->returning) {
            setFloating(std::nullopt);
            setOriginEventID(std::nullopt);
        }
    });
}

void MonthDragModel::edgeFired(MonthEdge edge) {
    if (!app_ || !session_ ||
        (session_->kind != Session::Kind::lifted && session_->kind != Session::Kind::range)) {
        return;
    }
    if (app_->reads.display.displayMode() == DisplayMode::month) {
        app_->actions.handleNavigationKey(NavigationTarget::shift(edge == MonthEdge::next ? 1 : -1),
                                          QStringLiteral("dragEdge"), true, false);
    }
    // The pointer may not have moved while the month changed under it, so the target is worked out
    // again.
    reevaluate();
}

// ---- reports ----

void MonthDragModel::reportCellFrame(const QUuid& key, const QRectF& frame) {
    registry_.setCellFrame(key, frame);
    if (session_ &&
        (session_->kind == Session::Kind::lifted || session_->kind == Session::Kind::range)) {
        // Cells report anew when the grid changes, and a drag at rest has to follow the new layout
        // without a pointer event.
        reevaluate();
    }
}

void MonthDragModel::reportCell(const QUuid& key, const MonthDragRegistry::Cell& cell) {
    registry_.setCell(key, cell);
    if (session_ &&
        (session_->kind == Session::Kind::lifted || session_->kind == Session::Kind::range)) {
        reevaluate();
    }
}

// ---- questions ----

std::optional<MonthKey> MonthDragModel::shownMonth() const {
    // Callers rely on an empty result to tell that no application is attached.
    if (!app_) return std::nullopt;
    const MonthLayout& month = app_->reads.display.shownMonth();
    return MonthKey{month.year, month.month};
}

bool MonthDragModel::isDropTarget(const QDateTime& day, const std::optional<MonthWriterMove>& move,
                                  const Calendar& calendar) {
    if (!move || !move->onMonth || !move->target) return false;
    const CalendarEvent& event = move->event;
    const auto& target = *move->target;
    // Over its own day: the event would not move.
    if (std::abs(target.start.msecsTo(event.start)) < 1000 &&
        std::abs(target.end.msecsTo(event.end)) < 1000) {
        return false;
    }
    const QDateTime t = calendar.startOfDay(target.start);
    // The end is exclusive: an all-day target from the 3rd to the 5th marks the 3rd and 4th. A
    // timed event marks only its starting day, even when it runs past midnight. `day` has to be a
    // start of day to match.
    if (event.isAllDay) return t <= day && day < target.end;
    return day == t;
}

bool MonthDragModel::outsidePanel(const QPointF& q) const {
    return q.x() < 0 || q.y() < 0 || q.x() > panelSize_.width() || q.y() > panelSize_.height();
}

std::optional<MonthEdge> MonthDragModel::edgeZone(const QPointF& p) const {
    // The buttons are tested before the strips, so they win where the two overlap.
    if (halfOpenContains(previousButton, p)) return MonthEdge::previous;
    if (halfOpenContains(nextButton, p)) return MonthEdge::next;
    if (p.x() < 0 || p.x() > panelSize_.width()) return std::nullopt;
    // Until the grid has a height its bottom is no real border, and a zero frame would make the
    // whole panel count as the next zone.
    if (gridFrame_.height() <= 0) return std::nullopt;
    // With the input ending at 60, a grid from 100 to 400 and a panel height of 440, y from 60 up
    // to but excluding 100 is previous, 400 to 440 is next, and the grid between is neither.
    if (p.y() >= inputBottom_ && p.y() < gridFrame_.top()) return MonthEdge::previous;
    if (p.y() >= gridFrame_.bottom() && p.y() <= panelSize_.height()) return MonthEdge::next;
    return std::nullopt;
}

QRectF MonthDragModel::previousStripRect() const {
    // The height is clamped at zero for a grid that starts above the input's bottom edge.
    return {0, inputBottom_, panelSize_.width(), std::max(gridFrame_.top() - inputBottom_, 0.0)};
}

QRectF MonthDragModel::nextStripRect() const {
    return {0, gridFrame_.bottom(), panelSize_.width(),
            std::max(panelSize_.height() - gridFrame_.bottom(), 0.0)};
}

QPointF MonthDragModel::pillPoint(MonthEdge edge, bool pointerOnLeft) const {
    // Placed on the side away from the pointer: in a panel 320 wide, x is 240 with the pointer on
    // the left and 80 with it on the right.
    const double x = panelSize_.width() * (pointerOnLeft ? 0.75 : 0.25);
    const double y =
        edge == MonthEdge::next ? panelSize_.height() - 12 - 14 : gridFrame_.top() - 10 - 9;
    return {x, y};
}

}  // namespace velmoran
