/*
 * Carries the week views' requests to the cards, the writer, the quick add and the month's
 * actions, and builds the links the week reads through. A drag that creates an event comes as
 * repeated createDragStep calls and one finishCreateDrag; a move starts in beginWeekMove, is fed
 * by weekMoveStep and is dropped through finishMoveDrag. Both kinds ask the open cards to close
 * before they reach the writer, but only the create drag gives way when the cards refuse.
 */
#include "app/WeekLink.h"

#include <QPointer>

#include "app/CardFlow.h"
#include "app/DayList.h"
#include "app/DisplayState.h"
#include "app/MonthGridMove.h"
#include "app/QuickAddFlow.h"
#include "app/ScheduleReloads.h"
#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "foundation/NextTurn.h"
#include "input/InputSession.h"
#include "layout/MonthActions.h"
#include "writing/EventWriter.h"

namespace velmoran {

// The links are built from context_, since the parameter is already moved from, and sources_ comes
// last because it is built from the links. The header's order of declaration keeps this true.
WeekLink::WeekLink(Context context)
    : context_(std::move(context)),
      display_({context_.display, context_.writer, context_.clock, context_.scheduler,
                context_.clockStyle}),
      schedule_(context_.schedule, context_.writer, context_.gridMove),
      writing_(context_.writer),
      sources_{display_, schedule_, writing_} {}

// The opening may run after this call has returned, so the event is captured by copy, and the
// QPointer reads as null if the card flow has been destroyed meanwhile.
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

// The checks run at each step, so access lost in the middle of a drag keeps the next step from the
// writer. The cards are asked first and may close even when access then stops the step; the result
// line goes only once the step will be carried out.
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

// A blocked event is not turned away here: the reason goes to the writer, whose answer is
// returned. By then the result line has been dismissed, even if the answer is no.
bool WeekLink::beginWeekMove(const CalendarEvent& event, int grabbedDayIndex) {
    // The lift goes ahead whether or not the detail card agreed to close.
    (void)context_.cards.dismissDayListAndDetail(DetailModel::CloseReason::outside, {});
    context_.panelInput.dismissResultLine();
    return context_.writer.beginWeekMove(event, grabbedDayIndex, context_.display.week(),
                                         context_.gridMove.moveBlockReason(event));
}

// The zone is read with the display calendar as it is at this step, not as it was when the move
// began.
void WeekLink::weekMoveStep(const WeekDropZone& zone, bool silent, double deltaY) {
    context_.writer.updateWeekMove(zone, context_.display.calendar(), silent, deltaY);
}

// The week's drop goes the month's way: to the writer once control returns.
void WeekLink::finishMoveDrag() { context_.month.finishMoveDrag(); }

void WeekLink::cancelMove(const QString& eventID) { context_.writer.cancelMove(eventID); }

}  // namespace velmoran
