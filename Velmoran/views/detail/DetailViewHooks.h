// What the detail card's views read of the application state and the handlers they call: the
// application state implements it, the detail views' state finds it there.
#pragma once

#include <QDateTime>

#include "calendar/CalendarSource.h"
#include "detail/DetailModel.h"
#include "services/ExternalOpener.h"

namespace velmoran {

class AccessState;
class ReminderModel;
class ScheduleModel;

class DetailViewHooks {
public:
    virtual ~DetailViewHooks() = default;

    [[nodiscard]] virtual DetailModel& detail() const = 0;
    // The calendars and their palettes.
    [[nodiscard]] virtual ScheduleModel& schedule() const = 0;
    // The app's own reminders, for the card's "앱 알림" row.
    [[nodiscard]] virtual ReminderModel& reminders() const = 0;
    // Whether the last open of the calendar program found none.
    [[nodiscard]] virtual AccessState& access() const = 0;
    // The display's calendar and the clock's now.
    [[nodiscard]] virtual Calendar detailCalendar() const = 0;
    [[nodiscard]] virtual QDateTime detailNow() const = 0;
    [[nodiscard]] virtual bool uses24Hour() const = 0;
    // The panel's Escape handling; whether it took the key.
    virtual bool handleDetailEscape() = 0;
    virtual bool openDetailInCalendarApp() = 0;
    // There is a calendar program to open events in.
    [[nodiscard]] virtual bool calendarAppFound() const = 0;
    // A web link in the browser, the desktop's notification settings.
    virtual void openExternal(const ExternalTarget& target) = 0;
};

}  // namespace velmoran
