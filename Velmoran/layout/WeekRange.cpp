#include "layout/WeekRange.h"

namespace velmoran {

double minuteOfDay(const QDateTime& instant, const Calendar& calendar) {
    const QTime wall = instant.toTimeZone(calendar.timeZone).time();
    if (!wall.isValid()) return 0;
    return wall.hour() * 60 + wall.minute() + wall.second() / 60.0;
}

}  // namespace velmoran
