#include "app/DayList.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "calendar/EventDetailText.h"
#include "foundation/TimeStyle.h"
#include "layout/MonthLayout.h"

namespace velmoran {

namespace {

constexpr int minutesPerDay = 1440;
constexpr int halfDay = 720;

int roundedMinute(double minute) { return static_cast<int>(std::lround(minute)); }

QString minuteClock(int minute, bool uses24Hour) {
    return formatClockTime(minute / 60, minute % 60, uses24Hour);
}

// The 12-hour end without its half of the day: "10:30".
QString shortDialTime(int minute) {
    return QStringLiteral("%1:%2")
        .arg(dialHour(minute / 60))
        .arg(minute % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString dayListRowTime(const CalendarEvent& event, const QDateTime& day, const Calendar& calendar,
                       bool uses24Hour) {
    if (event.isAllDay) return allDayText();
    const QDateTime shown = std::max(calendar.startOfDay(day), event.start);
    return formatClockTime(shown, calendar.timeZone, uses24Hour);
}

QString dayListHeader(const QDateTime& date, const Calendar& calendar) {
    const QDate day = calendar.date(date);
    const int month = day.isValid() ? day.month() : 0;
    const int dayNumber = day.isValid() ? day.day() : 0;
    // Sunday is 1, as the names are counted.
    const int weekday = day.isValid() ? day.dayOfWeek() % 7 + 1 : 1;
    return QString::number(month) + QStringLiteral("월 ") + QString::number(dayNumber) +
           QStringLiteral("일 ") + weekdayName(weekday) + QStringLiteral("요일");
}

QString dayListTimeRange(bool uses24Hour, double startMinute, double endMinute) {
    const int a = roundedMinute(startMinute);
    const int b = roundedMinute(endMinute);
    const int s = std::clamp(a, 0, minutesPerDay);
    const QString dash = QStringLiteral(" – ");
    if (b > minutesPerDay || std::max(s, b) >= minutesPerDay) {
        return minuteClock(s, uses24Hour) + dash + formatClockTime(0, 0, uses24Hour);
    }
    const int e = std::max(s, b);
    if (uses24Hour) return minuteClock(s, true) + dash + minuteClock(e, true);
    const bool sameHalf = (s < halfDay) == (e < halfDay);
    const int startHour = s / 60;
    const bool shortEnd = sameHalf && startHour != 0 && startHour != 12;
    return minuteClock(s, false) + dash + (shortEnd ? shortDialTime(e) : minuteClock(e, false));
}

DayList DayList::weekGroup(const QDateTime& day, const std::vector<WeekSegment>& segments,
                           const Calendar& calendar, bool uses24Hour) {
    DayList list;
    list.kind = Kind::weekGroup;
    list.day = calendar.startOfDay(day);
    std::vector<CalendarEvent> events;
    QSet<QString> seen;
    for (const WeekSegment& segment : segments) {
        if (seen.contains(segment.event.id)) continue;
        seen.insert(segment.event.id);
        events.push_back(segment.event);
    }
    EventDayOrder(calendar).sort(events);
    list.header = dayListHeader(list.day, calendar);
    if (!segments.empty()) {
        const auto byStart = [](const WeekSegment& x, const WeekSegment& y) {
            return x.startMinute < y.startMinute;
        };
        const auto byEnd = [](const WeekSegment& x, const WeekSegment& y) {
            return x.endMinute < y.endMinute;
        };
        const double start =
            std::min_element(segments.begin(), segments.end(), byStart)->startMinute;
        const double end = std::max_element(segments.begin(), segments.end(), byEnd)->endMinute;
        list.header += u' ' + dayListTimeRange(uses24Hour, start, end);
    }
    for (const CalendarEvent& event : events) {
        list.rows.push_back({event, dayListRowTime(event, list.day, calendar, uses24Hour)});
    }
    return list;
}

DayList DayList::weekAllDay(const QDateTime& day, const std::vector<CalendarEvent>& events,
                            const Calendar& calendar, bool /*uses24Hour*/) {
    DayList list;
    list.kind = Kind::weekAllDay;
    list.day = calendar.startOfDay(day);
    std::vector<CalendarEvent> allDay;
    std::copy_if(events.begin(), events.end(), std::back_inserter(allDay),
                 [](const CalendarEvent& event) { return event.isAllDay; });
    list.header = dayListHeader(list.day, calendar);
    for (CalendarEvent& event : eventsOnDay(list.day, allDay, calendar)) {
        list.rows.push_back({std::move(event), allDayText()});
    }
    return list;
}

std::optional<CalendarEvent> DayList::selectedEvent() const {
    if (selection < 0 || selection >= static_cast<qint64>(rows.size())) return std::nullopt;
    return rows[static_cast<std::size_t>(selection)].event;
}

qint64 DayList::positionCount() const {
    return static_cast<qint64>(rows.size()) + (kind == Kind::month ? 1 : 0);
}

bool DayList::selectsAddRow() const {
    return kind == Kind::month && selection == static_cast<qint64>(rows.size());
}

}  // namespace velmoran
