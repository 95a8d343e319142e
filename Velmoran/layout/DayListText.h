// The texts of a day's event list laid out, one definition for the month view's list and the
// day-list card: the header date and the span of a crowded stretch. The time before each title
// is calendar/EventTexts's dayListRowTime.
//
//     dayListHeader(day, calendar)            // "3월 5일 수요일"
//     dayListTimeRange(false, 720, 810)       // "오후 12:00 – 오후 1:30"
//     dayListTimeRange(true, 1380, 1440)      // "23:00 – 00:00"
#pragma once

#include <QDateTime>
#include <QString>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"

namespace velmoran {

// The month, day and weekday of `date` in `calendar`; a date the calendar cannot read gives
// month and day 0 and Sunday.
[[nodiscard]] QString dayListHeader(const QDateTime& date, const Calendar& calendar);
// Minutes from the day's start, joined by " – "; an end at or past the day's end is midnight.
[[nodiscard]] QString dayListTimeRange(bool uses24Hour, double startMinute, double endMinute);

}  // namespace velmoran
