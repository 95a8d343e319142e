#include "app/WeekLink.h"

#include <QPointer>

#include "app/CardFlow.h"
#include "app/DayList.h"
#include "app/DisplayState.h"
#include "app/MonthGridMove.h"
#include "app/MonthLink.h"
#include "app/QuickAddFlow.h"
#include "app/ScheduleReloads.h"
#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "foundation/NextTurn.h"
#include "input/InputSession.h"
#include "writing/EventWriter.h"
#include "writing/MonthWriterMoves.h"

namespace velmoran {

WeekViewFacts WeekLink::weekViewFacts() const {
    const DisplayState& display = context_.display;
    const EventWriter::Phase& phase = context_.writer.phase();
    WeekViewFacts facts;
    facts.shown = display.mode() == DisplayMode::week;
    facts.week = display.week();
    facts.calendar = display.calendar();
    facts.today = display.today();
    facts.scrollResetToken = display.weekScrollResetToken();
    facts.uses24Hour = context_.clockStyle.uses24Hour();
    facts.scrollLocked = phase.editingDraft() != nullptr || phase.pendingConfirm() != nullptr;
    return facts;
}

QDateTime WeekLink::now() const { return context_.clock.now(); }

SharedEvents WeekLink::shownEvents() const {
    return context_.writer.applySettledMoves(context_.schedule.sharedEvents());
}

Scheduler& WeekLink::viewScheduler() const { return context_.scheduler; }

std::map<QString, CalendarPalette> WeekLink::calendarPalettes() const {
    return context_.schedule.palettes();
}

QString WeekLink::calendarTitle(const QString& calendarID) const {
    return context_.schedule.calendarTitle(calendarID);
}

int WeekLink::moveBlockReason(const CalendarEvent& event) const {
    return context_.gridMove.moveBlockReason(event);
}

std::optional<QString> WeekLink::movingEventID() const {
    if (const std::optional<EventWriter::MoveDraft> move = context_.writer.activeMove()) {
        return move->event.id;
    }
    return std::nullopt;
}

std::optional<WeekActiveMove> WeekLink::activeMove() const {
    const EventWriter& writer = context_.writer;
    const std::optional<EventWriter::MoveDraft> move = writer.activeMove();
    if (!move) return std::nullopt;
    WeekActiveMove shown{move->event, std::nullopt, std::nullopt, false};
    std::optional<EventWriter::Target> target = move->target;
    // A confirmation holds the dropped times apart from its draft.
    if (const EventWriter::Confirm* confirm = writer.phase().pendingConfirm())
        target = confirm->target;
    if (target) {
        shown.targetStart = target->start;
        shown.targetEnd = target->end;
    }
    shown.returning = writer.phase().movingDraft() == nullptr &&
                      writer.phase().pendingConfirm() == nullptr && writer.returning().has_value();
    return shown;
}

void WeekLink::openEventDetail(const CalendarEvent& event) {
    CardFlow* cards = &context_.cards;
    const QPointer<CardFlow> flow(cards);
    onNextTurn(cards, [flow, event] {
        if (flow) (void)flow->openDetail(event, DetailModel::Via::week);
    });
}

void WeekLink::openWeekGroup(const QDateTime& day, const std::vector<WeekSegment>& segments,
                             const std::optional<QRectF>& anchor) {
    context_.cards.openDayList(DayList::weekGroup(day, segments, context_.display.calendar(),
                                                  context_.clockStyle.uses24Hour()),
                               anchor);
}

std::optional<WeekPlaceholder> WeekLink::placeholder() const {
    const std::optional<EventWriter::Placeholder> shown = context_.writer.placeholder();
    if (!shown) return std::nullopt;
    return WeekPlaceholder{shown->range, shown->title,      shown->isSettled,
                           shown->week,  shown->calendarID, shown->isDragging};
}

std::optional<WeekMoveConfirm> WeekLink::weekConfirm() const {
    const EventWriter::Phase& phase = context_.writer.phase();
    const EventWriter::Confirm* confirm = phase.pendingConfirm();
    if (confirm == nullptr) return std::nullopt;
    const auto* week = std::get_if<EventWriter::MoveSurface::Week>(&confirm->move.surface.value);
    const std::optional<MonthMoveAsk> ask = monthMoveAsk(phase);
    if (week == nullptr || !ask) return std::nullopt;
    return WeekMoveConfirm{confirm->move.event, confirm->target.start, confirm->target.end,
                           week->week, *ask};
}

void WeekLink::answerMoveConfirm(int choice) { context_.month.answerMoveConfirm(choice); }

void WeekLink::openCalendarApp(const QDateTime& day, const QString& via) {
    context_.openCalendarApp(day, via);
}

void WeekLink::openWeekAllDay(const QDateTime& day, const std::vector<CalendarEvent>& events,
                              const std::optional<QRectF>& anchor) {
    context_.cards.openDayList(DayList::weekAllDay(day, events, context_.display.calendar(),
                                                   context_.clockStyle.uses24Hour()),
                               anchor);
}

void WeekLink::createDragStep(int dayIndex, bool silent, double startY, double currentY) {
    if (!context_.cards.dismissDayListAndDetail(DetailModel::CloseReason::outside, {})) return;
    if (context_.access.authorization() != CalendarAuthorization::fullAccess ||
        context_.reloads.accessCard()) {
        return;
    }
    context_.panelInput.dismissResultLine();
    context_.writer.updateCreateDrag(dayIndex, silent, startY, currentY);
}

void WeekLink::finishCreateDrag() { context_.quickAdd.weekCreateDragEnded(); }

void WeekLink::beginWeekQuickAdd(int dayIndex, double y) {
    context_.quickAdd.weekGridClicked(dayIndex, y);
}

std::optional<WeekQuickAddDraft> WeekLink::editedDraft() const {
    const EventWriter::Draft* draft = context_.writer.phase().editingDraft();
    if (draft == nullptr) return std::nullopt;
    return WeekQuickAddDraft{draft->range, draft->week};
}

bool WeekLink::beginWeekMove(const CalendarEvent& event, int grabbedDayIndex) {
    // The lift goes ahead whether or not the detail card agreed to close.
    (void)context_.cards.dismissDayListAndDetail(DetailModel::CloseReason::outside, {});
    context_.panelInput.dismissResultLine();
    return context_.writer.beginWeekMove(event, grabbedDayIndex, context_.display.week(),
                                         context_.gridMove.moveBlockReason(event));
}

void WeekLink::weekMoveStep(const WeekDropZone& zone, bool silent, double deltaY) {
    context_.writer.updateWeekMove(zone, context_.display.calendar(), silent, deltaY);
}

// The week's drop goes the month's way: to the writer once control returns.
void WeekLink::finishMoveDrag() { context_.month.finishMoveDrag(); }

void WeekLink::cancelMove(const QString& eventID) { context_.writer.cancelMove(eventID); }

}  // namespace velmoran
