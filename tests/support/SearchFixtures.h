// What the search tests share: the calendar of Seoul (weeks from Monday), instants of its
// wall clock, and the question about the week of 2 to 8 March 2026.
#pragma once

#include <QTimeZone>

#include "ZoneCalendars.h"
#include "input/SearchQuery.h"

namespace velmoran::testsupport {

inline Calendar seoulCalendar() { return seoulPlain(2); }

// The instant at which Seoul's clocks show the date and time.
inline QDateTime seoulTime(int year, int month, int day, int hour = 0, int minute = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone("Asia/Seoul")).toUTC();
}

inline SearchQuery marchWeekQuery() {
    SearchQuery query;
    query.rangeStart = {2026, 3, 2, 0, 0};
    query.rangeEnd = {2026, 3, 9, 0, 0};
    query.rangeSpecified = true;
    return query;
}

}  // namespace velmoran::testsupport
