/*
 * Converts between instants and minutes counted from the start of a form's first day, builds the
 * Tab order and tells which rows are locked. QuickClock::of and QuickClock::dateAt run in opposite
 * directions, with days counted by the calendar and the rest by wall time. The current time and
 * the calendar are passed in by the caller. Returning to the line changes the form's state but
 * leaves its locks alone, so leaving a field does not undo what it locked.
 */
#include "quickadd/QuickFormState.h"

#include <QTime>
#include <algorithm>

#include "calendar/CalendarEvent.h"
#include "detail/TimePieces.h"
#include "foundation/WallTime.h"

namespace velmoran {
namespace {

constexpr int quarterHour = 15;
constexpr int latestDefaultStart = 1425;  // 23:45

}  // namespace

// The two date and switch conditions are independent here, so the caller must pass false for the
// switch on a span of days. Five stops are present in every case, so the list is never empty.
std::vector<QuickFocus> quickFocusOrder(bool isRange, bool showsAllDay, bool hasCalendars) {
    std::vector<QuickFocus> order{QuickFocus::text, QuickFocus::title, QuickFocus::dateStart};
    if (isRange) order.push_back(QuickFocus::dateEnd);
    order.push_back(QuickFocus::timeStart);
    order.push_back(QuickFocus::timeEnd);
    if (showsAllDay) order.push_back(QuickFocus::allDay);
    if (hasCalendars) order.push_back(QuickFocus::calendar);
    return order;
}

std::pair<int, int> QuickClock::defaultMinutes(const QDateTime& now, const Calendar& calendar,
                                               int defaultDuration) {
    const QTime time = now.toTimeZone(calendar.timeZone).time();
    int minute = time.isValid() ? time.hour() * 60 + time.minute() : 0;
    if (time.isValid() && time.second() > 0) ++minute;
    // Adding 14 before the whole division rounds up: 14:00:01 counts as 841 and gives 855, while
    // 14:00 exactly stays at 840.
    int start = (minute + quarterHour - 1) / quarterHour * quarterHour;
    // At 23:50 the rounding gives 1440, which is the next day; the cap brings the start back to
    // 1425.
    start = std::min(start, latestDefaultStart);
    return {start, start + std::max(defaultDuration, 1)};
}

QDateTime QuickClock::dateAt(int minutes, const QDateTime& day, const Calendar& calendar) {
    const QDate first = calendar.date(day);
    // Expects zero or more minutes, since a negative remainder gives no valid time. Adding days to
    // the date, not seconds, keeps the wall time right across days of 23 or 25 hours.
    const QDate moved = first.addDays(minutes / minutesPerDay);
    const QDateTime start = calendar.startOfDay(moved.isValid() ? moved : first);
    const int m = minutes % minutesPerDay;
    const QTime time(m / 60, m % 60);
    if (const auto wall = readTypedWallTime(calendar.date(start), time, calendar.timeZone)) {
        return wall->instant;
    }
    // Used when no wall time could be read: the minutes are then counted as elapsed time from the
    // start of the day.
    return start.addSecs(static_cast<qint64>(m) * 60);
}

QuickClock QuickClock::of(const EventTimes& times, const QDateTime& firstDay,
                          const Calendar& calendar) {
    if (times.isAllDay()) return {true, 0, 0};
    const auto minutesAfterFirstDay = [&](const QDateTime& instant) {
        const ClockTime time = hourMinute(instant, calendar);
        // Built from wall time, so 09:00 is 540 even on a day whose offset changed during the
        // night.
        return daysBetween(firstDay, instant, calendar) * minutesPerDay + time.hour * 60 +
               time.minute;
    };
    const int start = minutesAfterFirstDay(times.start);
    // With seconds dropped, 10:00:10 to 10:00:50 would be 600 to 600; the end becomes 601.
    return {false, start, std::max(minutesAfterFirstDay(times.end), start + 1)};
}

bool QuickLocks::isEmpty() const { return !title && !days && !clock && !calendarID; }

bool QuickLocks::isLocked(QuickRow row) const {
    switch (row) {
        case QuickRow::title:
            return title.has_value();
        case QuickRow::date:
            return days.has_value();
        case QuickRow::time:
            return clock.has_value();
        case QuickRow::calendar:
            return calendarID.has_value();
    }
    return false;
}

void QuickFormState::returnToLine() {
    focus = QuickFocus::text;
    pieces.reset();
    // A caller that wants to restore this clock has to read it before the call.
    piecesOriginClock.reset();
    editText.clear();
    editFailed = false;
}

}  // namespace velmoran
