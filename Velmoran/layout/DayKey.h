// The day key: the text that names a day in logs, journal lines and identifiers.
//
//     dayKeyString(instant, calendar)   // "2025-03-07": the instant's day in the calendar's zone
#pragma once

#include <QDateTime>
#include <QString>

#include "calendar/CalendarSource.h"

namespace velmoran {

// The year, month and day of `date` in `calendar` as "%04d-%02d-%02d"; each component the
// calendar cannot give (an invalid instant or zone) is written as 0.
[[nodiscard]] QString dayKeyString(const QDateTime& date, const Calendar& calendar);

}  // namespace velmoran
