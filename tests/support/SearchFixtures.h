// What the search tests share: the calendar of Seoul (weeks from Monday) and the question
// about the week of 2 to 8 March 2026.
#pragma once

#include <QTimeZone>

#include "ZoneCalendars.h"
#include "input/SearchQuery.h"

namespace velmoran::testsupport {

inline Calendar seoulCalendar() { return seoulPlain(2); }

inline SearchQuery marchWeekQuery() {
    SearchQuery query;
    query.rangeStart = {2026, 3, 2, 0, 0};
    query.rangeEnd = {2026, 3, 9, 0, 0};
    query.rangeSpecified = true;
    return query;
}

}  // namespace velmoran::testsupport
