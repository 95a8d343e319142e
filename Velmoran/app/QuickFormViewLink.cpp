// What the quick-add form's views read of the state and the handlers they call.
#include "app/QuickFormViewLink.h"

#include "app/DisplayState.h"
#include "app/QuickAddFlow.h"
#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "quickadd/QuickFormModel.h"
#include "writing/EventWriter.h"

namespace velmoran {

QuickFormModel& QuickFormViewLink::quickForm() const { return context_.quickAdd.form(); }

ScheduleModel& QuickFormViewLink::schedule() const { return context_.schedule; }

Calendar QuickFormViewLink::quickCalendar() const { return context_.display.calendar(); }

QDateTime QuickFormViewLink::quickNow() const { return context_.clock.now(); }

bool QuickFormViewLink::uses24Hour() const { return context_.clockStyle.uses24Hour(); }

// The month form's state arrives through the flow's signal and the week draft's through the
// writer's phase, so both surfaces need following. One `changed` serves every source and isn't
// told which fired, so it has to read the state afresh. `receiver` is the context object of these
// connections: they end when it is destroyed.
void QuickFormViewLink::followQuickForms(QObject* receiver, const std::function<void()>& changed) {
    QObject::connect(&context_.quickAdd, &QuickAddFlow::monthQuickAddChanged, receiver, changed);
    QObject::connect(&context_.writer, &EventWriter::phaseChanged, receiver, changed);
    QObject::connect(&context_.schedule, &ScheduleModel::calendarsChanged, receiver, changed);
    QObject::connect(&context_.schedule, &ScheduleModel::palettesChanged, receiver, changed);
    QObject::connect(&context_.access, &AccessState::authorizationChanged, receiver, changed);
    context_.clockStyle.follow(receiver, changed);
}

void QuickFormViewLink::setQuickText(QuickSurface surface, const QString& text) {
    if (surface == QuickSurface::month)
        context_.quickAdd.setMonthQuickText(text);
    else
        context_.quickAdd.setWeekQuickText(text);
}

void QuickFormViewLink::cancelQuickForm(QuickSurface surface) {
    QuickAddFlow& quickAdd = context_.quickAdd;
    // The week draft lives in the writer's phase, so its cancel goes through the week home, with
    // no check here for a running save.
    if (surface == QuickSurface::week) return quickAdd.weekHome().cancel();
    // While the month form saves, a cancel does nothing and the form stays open, so the running
    // save keeps the form it was started from.
    if (!quickAdd.savingMonthQuickAdd()) quickAdd.closeMonthQuickAdd();
}

void QuickFormViewLink::quickFormTapped(QuickSurface surface) {
    context_.quickAdd.form().finishQuickPieces(surface);
}

}  // namespace velmoran
