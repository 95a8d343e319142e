// Sending days and events to the calendar program; what the open card or a search answer
// opens there is the card flow's.
#include <QPointer>

#include "app/AppState.h"
#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "services/ExternalActions.h"

namespace velmoran {

void AppState::openCalendarAppOnDay(const QDateTime& day, const QString& source) {
    const QPointer<AppState> self(this);
    actions_->openCalendarApp(day, source)
        .then(this, [self](const std::optional<CalendarOpenResult>& result) {
            if (!self || !result) return;
            if (*result == CalendarOpenResult::denied) {
                self->access_->setAutomationNoticePending(true);
            }
            // A program found later takes the notice away.
            self->access_->setCalendarAppMissing(*result == CalendarOpenResult::notFound);
        });
}

void AppState::openCalendarApp(const QDateTime& date, const QString& via) {
    openCalendarAppOnDay(display_->calendar().startOfDay(date), via);
}

}  // namespace velmoran
