// What the detail card's views read of the state and the handlers they call.
#include "app/DetailViewLink.h"

#include "app/AppState.h"
#include "services/ExternalActions.h"
#include "services/ExternalOpener.h"

namespace velmoran {

DetailModel& DetailViewLink::detail() const { return app_.detail(); }

ScheduleModel& DetailViewLink::schedule() const { return app_.schedule(); }

ReminderModel& DetailViewLink::reminders() const { return app_.reminders(); }

AccessState& DetailViewLink::access() const { return app_.access(); }

Calendar DetailViewLink::detailCalendar() const { return app_.display().calendar(); }

QDateTime DetailViewLink::detailNow() const { return app_.clock().now(); }

bool DetailViewLink::uses24Hour() const { return app_.uses24Hour(); }

bool DetailViewLink::handleDetailEscape() { return app_.cards().handleEscape(); }

bool DetailViewLink::openDetailInCalendarApp() { return app_.cards().openDetailInCalendarApp(); }

bool DetailViewLink::calendarAppFound() const { return app_.actions().opener().hasCalendarApp(); }

void DetailViewLink::openExternal(const ExternalTarget& target) {
    app_.actions().openExternal(target);
}

}  // namespace velmoran
