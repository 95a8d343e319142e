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

// Seoul and nothing else: weeks from `firstWeekday`, the default locale.
inline Calendar seoulPlain(int firstWeekday = 1) {
    Calendar calendar;
    calendar.timeZone = QTimeZone("Asia/Seoul");
    calendar.firstWeekday = firstWeekday;
    return calendar;
}

// Seoul, Sunday first, the C locale: the month grid's calendar.
inline Calendar seoulSundayFirst() { return Calendar{QTimeZone("Asia/Seoul"), 1, 1, QLocale::c()}; }

// Seoul, Monday first, four days in the first week, the C locale: the week view's calendar.
inline Calendar seoulFourDayWeeks() {
    return Calendar{QTimeZone("Asia/Seoul"), 2, 4, QLocale::c()};
}

// The instant the calendar's clocks show the date and time at.
inline QDateTime wallAt(const Calendar& calendar, int y, int m, int d, int h = 0, int mi = 0,
                        int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, mi, s), calendar.timeZone);
}

// The instant Seoul's clocks show the date and time at: at(2025, 3, 5, 9, 30).
inline QDateTime at(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return wallAt(seoulZone(), y, m, d, h, mi, s);
}

}  // namespace velmoran::testsupport
