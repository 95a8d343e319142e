// The Korean texts of events and their dates, one home for all of them, so that the same event
// reads the same in the input preview, the quick-add form, the detail card, a day's list and
// the month and week views. All are pure: they depend on their arguments, the calendar's zone
// and day boundaries, the current year handed in and the 12/24-hour clock.
//
//     dateLineText(5 March 2026, calendar, 2026)            // "3월 5일 (목)"
//     dateRangeText(all day 5–7 March 2026, calendar, 2026) // "3월 5일 (목) – 7일 (토)"
//     clockText(15:00–16:30, calendar, false)               // "오후 3:00 – 4:30"
//     recurrenceText(weekly Mon/Wed/Fri, …)                 // "매주 월·수·금"
//     monthDayWeekday(3, 7, 6)                              // "3월 7일 금요일"
//     timeLabel(nineOhFiveToTenThirty, calendar, true)      // "09:05–10:30"
#pragma once

#include <QDateTime>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <array>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "calendar/DetailRows.h"
#include "calendar/EventDetail.h"
#include "calendar/EventTimes.h"
#include "calendar/InputRecurrence.h"
#include "foundation/TimeStyle.h"

namespace velmoran {

// The title an event shows: its own, or "제목 없음" when it is empty.
[[nodiscard]] QString shownEventTitle(const QString& title);

// "종일": the time of an all-day event.
[[nodiscard]] QString allDayText();

// "일" … "토" for weekday 1 (Sunday) … 7 (Saturday); outside 1…7 reads as Sunday.
[[nodiscard]] QString weekdayName(int weekday);

// "첫째 화요일", "넷째 금요일", "마지막 일요일": the week is "마지막" at −1, else clamped to 1…4.
// The weekday lies in 1…7.
[[nodiscard]] QString ordinalWeekdayText(int weekday, int week);

// "3월 5일 (목)"; "2027년 3월 5일 (금)" outside the current year.
[[nodiscard]] QString dateLineText(const QDateTime& date, const Calendar& calendar,
                                   int currentYear);

// The date text of an event's times: the first day of a timed event; the days of an all-day
// event, "3월 5일 (목) – 7일 (토)", "3월 30일 (월) – 4월 2일 (목)",
// "12월 30일 (수) – 2027년 1월 2일 (토)".
[[nodiscard]] QString dateRangeText(const EventTimes& times, const Calendar& calendar,
                                    int currentYear);

// The time text of an event's times: "종일"; "15:00 – 16:30", "23:00 – 다음 날 01:00";
// "오후 3:00 – 4:30", "오전 11:00 – 오후 1:00", "오후 3:00 – 3월 7일 오전 10:00".
[[nodiscard]] QString clockText(const EventTimes& times, const Calendar& calendar,
                                bool uses24Hour = uses24HourClock());

// The recurrence sentence: "매일 · 10번", "격주 화·목", "매달 마지막 금요일",
// "매주 월요일 · 12월 31일까지". Where the rule names no day the start's is used.
[[nodiscard]] QString recurrenceText(const InputRecurrence& rule, const QDateTime& start,
                                     const Calendar& calendar, int currentYear);

// "회의 #업무 #개인" gives 업무 and 개인; "a#b#c" gives "b#c"; a lone "#" gives nothing.
[[nodiscard]] QStringList hashtagNames(const QString& text);

// The calendar's title, followed by " · " and its account's title when another calendar in
// the list has the same title; empty when no calendar has that identifier.
[[nodiscard]] QString calendarDisplayName(const QString& id,
                                          const std::vector<CalendarInfo>& calendars);

// "3월 7일 금요일"; `weekday` counts from Sunday as 1.
[[nodiscard]] QString monthDayWeekday(int month, int day, int weekday);

// The time before a title in a day's list: "종일" for an all-day event, else the clock time of
// the later of the day's start and the event's start, so an event from the evening before
// shows the day's first minute: "09:30", "00:00".
[[nodiscard]] QString dayListRowTime(const CalendarEvent& event, const QDateTime& day,
                                     const Calendar& calendar, bool uses24Hour);

// The event's own start and end clock times in the calendar (not those of a day's piece, so
// an event over midnight reads the same on both days): "09:05–10:30", "오전 9:05–10:30".
[[nodiscard]] QString timeLabel(const CalendarEvent& event, const Calendar& calendar,
                                bool uses24Hour = uses24HourClock());

// The target day of a move on its confirmation: "3월 14일 (금)".
[[nodiscard]] QString confirmDayText(const QDateTime& date, const Calendar& calendar);

namespace EventDetailText {

// Whether the detail has something to show in the row; only the rows below the divider
// (location, link, alarms, attendees, notes) show a value an event may lack.
[[nodiscard]] bool hasValue(DetailRow row, const EventDetail& detail);
// The rows below the divider that have something to show, in order.
[[nodiscard]] std::vector<DetailRow> infoRows(const EventDetail& detail);

// One relative alarm of a timed event, `offset` seconds from the start (negative before):
// "시작할 때", "15분 전", "1시간 30분 전", "2시간 전", "1일 전", "10분 후". Finite offsets only.
[[nodiscard]] QString relativeAlarmText(double offset);
// Every alarm, joined by ", "; alarms of all-day events and absolute ones by their day and
// clock: "1일 전 오전 9:00", "당일 08:30".
[[nodiscard]] QString alarmsText(const std::vector<EventDetail::Alarm>& alarms,
                                 const CalendarEvent& event, const Calendar& calendar,
                                 bool uses24Hour = uses24HourClock());
// "3명 · 주최 나", "2명".
[[nodiscard]] QString attendeeSummary(const std::vector<EventDetail::Attendee>& attendees);
// A web link as host, path and query, decoded; any other link in full.
[[nodiscard]] QString linkText(const QUrl& link);
// The spoken label of the detail card: "일정 상세, 스프린트 리뷰".
[[nodiscard]] QString cardLabel(const CalendarEvent& event);

}  // namespace EventDetailText

}  // namespace velmoran
