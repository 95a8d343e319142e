// Calendars of a named zone and wall-clock instants in them, for tables of date rules.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include "calendar/CalendarSource.h"

namespace velmoran::testsupport {

// A Monday-first Korean calendar in the zone, e.g. "Asia/Seoul" or "Europe/Berlin".
inline Calendar zoneCalendar(const char* zone) {
    return Calendar{QTimeZone(QByteArray(zone)), 2, 1, QLocale(QLocale::Korean)};
}

inline const Calendar& seoulZone() {
    static const Calendar calendar = zoneCalendar("Asia/Seoul");
    return calendar;
}

// The instant the calendar's clocks show the date and time at.
inline QDateTime wallAt(const Calendar& calendar, int y, int m, int d, int h = 0, int mi = 0,
                        int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, mi, s), calendar.timeZone);
}

}  // namespace velmoran::testsupport
