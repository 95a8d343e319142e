// Calendars, instants and events of the week layout tests: wall times in a named zone.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include "TestEvents.h"
#include "calendar/CalendarEvent.h"
#include "layout/WeekRange.h"

namespace velmoran::testsupport {

// A calendar of `zone` whose weeks begin on `firstWeekday` (1 Sunday … 7 Saturday).
inline Calendar calendarIn(const char* zone, int firstWeekday = 2) {
    return Calendar{QTimeZone(QByteArray(zone)), firstWeekday, 4, QLocale::c()};
}

// The instant of a wall time in the calendar's zone.
inline QDateTime wall(const Calendar& calendar, QDate day, int hour, int minute = 0,
                      int second = 0) {
    return QDateTime(day, QTime(hour, minute, second), calendar.timeZone).toUTC();
}

// The week that holds `day`.
inline WeekRange weekHolding(const Calendar& calendar, QDate day) {
    return WeekRange::containing(calendar.startOfDay(day), calendar);
}

inline CalendarEvent eventBetween(const QString& id, const QDateTime& start, const QDateTime& end,
                                  bool allDay = false) {
    return makeEvent({.id = id,
                      .title = QStringLiteral("일정 ") + id,
                      .start = start,
                      .end = end,
                      .allDay = allDay,
                      .calendarID = QStringLiteral("cal-") + id,
                      .itemID = id});
}

}  // namespace velmoran::testsupport
