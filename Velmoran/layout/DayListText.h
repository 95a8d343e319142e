// The texts of a day's event list, one definition for the month view's list and the day-list
// card: the header date, the time before each title and the span of a crowded stretch.
//
//     monthDayWeekday(3, 7, 6)                // "3월 7일 금요일"
//     dayListHeader(day, calendar)            // "3월 5일 수요일"
//     dayListRowTime(event, day, calendar, true)  // "종일", "09:30", or "00:00" for an
//                                             // event from the evening before
//     dayListTimeRange(false, 720, 810)       // "오후 12:00 – 오후 1:30"
//     dayListTimeRange(true, 1380, 1440)      // "23:00 – 00:00"
#pragma once

#include <QDateTime>
#include <QString>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"

namespace velmoran {

// "3월 7일 금요일"; `weekday` counts from Sunday as 1.
[[nodiscard]] QString monthDayWeekday(int month, int day, int weekday);
// The month, day and weekday of `date` in `calendar`; a date the calendar cannot read gives
// month and day 0 and Sunday.
[[nodiscard]] QString dayListHeader(const QDateTime& date, const Calendar& calendar);
// "종일" for an all-day event, else the clock time of the later of the day's start and the
// event's start: an event from the evening before shows the day's first minute.
[[nodiscard]] QString dayListRowTime(const CalendarEvent& event, const QDateTime& day,
                                     const Calendar& calendar, bool uses24Hour);
// Minutes from the day's start, joined by " – "; an end at or past the day's end is midnight.
[[nodiscard]] QString dayListTimeRange(bool uses24Hour, double startMinute, double endMinute);

}  // namespace velmoran
