// The shown week and the timeline position of an instant.
//
//     const WeekRange week{{monday, tuesday, …, sunday}, nextMonday};
//     minuteOfDay(tenThirtyAndThirtySeconds, calendar)  // 630.5
#pragma once

#include <QDateTime>
#include <vector>

#include "calendar/CalendarSource.h"

namespace velmoran {

struct WeekRange {
    std::vector<QDateTime> days;  // the start of each of the seven days, in order
    QDateTime end;                // the start of the day after the seventh

    bool operator==(const WeekRange&) const = default;
};

// Hour × 60 + minute + second ÷ 60 of the instant's wall-clock time in the calendar: on a day
// with a daylight-saving change the minutes follow the clock, not the time elapsed.
double minuteOfDay(const QDateTime& instant, const Calendar& calendar);

}  // namespace velmoran
