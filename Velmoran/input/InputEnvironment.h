// What every reading of the input is made against, built afresh at each call, and the request
// of one reading of a line against it.
#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <cstdint>
#include <vector>

#include "calendar/CalendarSource.h"
#include "input/ParsedInput.h"

namespace velmoran {

struct InputEnvironment {
    QDateTime now;
    Calendar calendar;
    std::vector<CalendarInfo> calendars;
    CalendarAuthorization authorization = CalendarAuthorization::notDetermined;
    QSet<QString> hiddenCalendarIDs;  // only searches use them
    std::int64_t defaultDurationMinutes = 0;
    std::int64_t defaultFreeMinutes = 0;
};

// The request of one reading of a line against `environment`.
[[nodiscard]] ParseRequest parseRequest(const InputEnvironment& environment, ParseScope scope);

}  // namespace velmoran
