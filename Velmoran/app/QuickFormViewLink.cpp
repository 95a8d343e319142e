// What the quick-add form's views read of the state and the handlers they call.
#include "app/QuickFormViewLink.h"

#include "app/AppState.h"
#include "calendar/ScheduleModel.h"
#include "quickadd/QuickFormModel.h"

namespace velmoran {

QuickFormModel& QuickFormViewLink::quickForm() const { return app_.quickAdd().form(); }

ScheduleModel& QuickFormViewLink::schedule() const { return app_.schedule(); }

Calendar QuickFormViewLink::quickCalendar() const { return app_.display().calendar(); }

QDateTime QuickFormViewLink::quickNow() const { return app_.clock().now(); }

bool QuickFormViewLink::uses24Hour() const { return app_.uses24Hour(); }

void QuickFormViewLink::followQuickForms(QObject* receiver, const std::function<void()>& changed) {
    QObject::connect(&app_.quickAdd(), &QuickAddFlow::monthQuickAddChanged, receiver, changed);
    QObject::connect(&app_.writer(), &EventWriter::phaseChanged, receiver, changed);
    QObject::connect(&app_.schedule(), &ScheduleModel::calendarsChanged, receiver, changed);
    QObject::connect(&app_.schedule(), &ScheduleModel::palettesChanged, receiver, changed);
    QObject::connect(&app_.access(), &AccessState::authorizationChanged, receiver, changed);
    QObject::connect(&app_, &AppState::uses24HourChanged, receiver, changed);
}

void QuickFormViewLink::setQuickText(QuickSurface surface, const QString& text) {
    if (surface == QuickSurface::month)
        app_.quickAdd().setMonthQuickText(text);
    else
        app_.quickAdd().setWeekQuickText(text);
}

void QuickFormViewLink::cancelQuickForm(QuickSurface surface) {
    QuickAddFlow& quickAdd = app_.quickAdd();
    if (surface == QuickSurface::week) return quickAdd.weekHome().cancel();
    if (!quickAdd.savingMonthQuickAdd()) quickAdd.closeMonthQuickAdd();
}

void QuickFormViewLink::quickFormTapped(QuickSurface surface) {
    app_.quickAdd().form().finishQuickPieces(surface);
}

}  // namespace velmoran
