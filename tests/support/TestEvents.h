// Events and calendars for tests, made from named options: a test names what it
// checks and leaves the rest as a plain record has it.
//   makeEvent({.id = "a", .title = "회의", .start = at(2026, 3, 5, 9), .calendarID = "w"})
//   makeCalendar({.id = "w", .title = "업무", .isDefault = true})
#pragma once

#include <QDateTime>
#include <QString>

#include "ZoneCalendars.h"
#include "calendar/CalendarEvent.h"

namespace velmoran::testsupport {

struct EventOptions {
    QString id{};
    QString title{};
    QDateTime start{};
    QDateTime end{};  // none: an hour after the start, or the next day's start when all-day
    bool allDay = false;
    QString calendarID{};
    QString itemID{};
    CalendarEvent::Availability availability = CalendarEvent::Availability::notSupported;
    bool organizer = false;
};

inline CalendarEvent makeEvent(const EventOptions& o) {
    CalendarEvent event;
    event.id = o.id;
    event.title = o.title;
    event.start = o.start;
    event.end = o.end.isValid() ? o.end : o.start.addSecs(o.allDay ? 86400 : 3600);
    event.isAllDay = o.allDay;
    event.calendarID = o.calendarID;
    event.itemID = o.itemID;
    event.availability = o.availability;
    event.isOrganizer = o.organizer;
    return event;
}

struct CalendarOptions {
    QString id{};
    QString title{};
    QString source{};  // the account's title
    QString sourceID{};
    CalendarColors::RGB color{};
    bool isDefault = false;
    bool readOnly = false;
};

inline CalendarInfo makeCalendar(const CalendarOptions& o) {
    CalendarInfo info;
    info.id = o.id;
    info.title = o.title;
    info.sourceTitle = o.source;
    info.sourceID = o.sourceID;
    info.color = o.color;
    info.isDefault = o.isDefault;
    info.isReadOnly = o.readOnly;
    return info;
}

}  // namespace velmoran::testsupport
