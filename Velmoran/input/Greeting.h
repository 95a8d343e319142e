// The greeting of the empty input line, chosen by the part of the day alone. The panel's and
// the floating input's views show it; the application state sets it at each opening.
//
//     hourBucket(04:59 in Seoul, seoul) == 3   // night
//     hourBucket(05:00 in Seoul, seoul) == 0   // morning
//     greetingForBucket(1) == "낮에도 달은 떠 있어요. 기억해 둘 일이 있어요?"
#pragma once

#include <QDateTime>
#include <QString>

#include "calendar/CalendarSource.h"

namespace velmoran {

// The part of the day of `date`, by its hour in `calendar`'s time zone: 0 for 5 to 10 h,
// 1 for 11 to 16 h, 2 for 17 to 21 h, 3 for 22 to 4 h.
[[nodiscard]] int hourBucket(const QDateTime& date, const Calendar& calendar);

// The sentence of a bucket of `hourBucket`; a bucket outside 0 to 3 counts as the night.
[[nodiscard]] QString greetingForBucket(int bucket);

}  // namespace velmoran
