// What the detail card's views read of the state and the handlers they call.
#include "app/DetailViewLink.h"

#include "app/CardFlow.h"
#include "app/DisplayState.h"
#include "services/ExternalActions.h"
#include "services/ExternalOpener.h"

namespace velmoran {

// A const link still hands out a model that can be changed, because Context holds references and
// constness stops at them.
DetailModel& DetailViewLink::detail() const { return context_.detail; }

ScheduleModel& DetailViewLink::schedule() const { return context_.schedule; }

ReminderModel& DetailViewLink::reminders() const { return context_.reminders; }

AccessState& DetailViewLink::access() const { return context_.access; }

// Asked of the display at each call and not kept in the link, so a calendar changed there is seen
// at the next call.
Calendar DetailViewLink::detailCalendar() const { return context_.display.calendar(); }

QDateTime DetailViewLink::detailNow() const { return context_.clock.now(); }

bool DetailViewLink::uses24Hour() const { return context_.clockStyle.uses24Hour(); }

// The link keeps no card state of its own: CardFlow handles Escape and its answer goes back
// unchanged.
bool DetailViewLink::handleDetailEscape() { return context_.cards.handleEscape(); }

bool DetailViewLink::openDetailInCalendarApp() { return context_.cards.openDetailInCalendarApp(); }

bool DetailViewLink::calendarAppFound() const { return context_.actions.opener().hasCalendarApp(); }

void DetailViewLink::openExternal(const ExternalTarget& target) {
    context_.actions.openExternal(target);
}

}  // namespace velmoran
