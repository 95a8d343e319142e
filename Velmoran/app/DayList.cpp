/*
 * Builds the two week lists as plain values and answers what a selection in a list points at. Both
 * builders reduce the day to its start, gather the events, and write the header and one row per
 * event. selectedEvent(), positionCount() and selectsAddRow() share one numbering, in which the
 * event rows come first and a month list's add row follows them.
 */
#include "app/DayList.h"

#include <QSet>
#include <algorithm>

#include "calendar/EventTexts.h"
#include "layout/MonthLayout.h"

namespace velmoran {

DayList DayList::weekGroup(const QDateTime& day, const std::vector<WeekSegment>& segments,
                           const Calendar& calendar, bool uses24Hour) {
    DayList list;
    list.kind = Kind::weekGroup;
    list.day = calendar.startOfDay(day);
    std::vector<CalendarEvent> events;
    QSet<QString> seen;
    for (const WeekSegment& segment : segments) {
        // An event may come in several segments; its id lets only the first through.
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
        // The latest end need not belong to the latest start: 540 to 630 and 570 to 600 give 540
        // to 630, so 9:00 to 10:30.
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

// With three events a month list has positions 0 to 3, and 3 is the add row, for which
// selectedEvent() gives none. In an empty month list the default selection 0 is already the add
// row.
qint64 DayList::positionCount() const {
    return static_cast<qint64>(rows.size()) + (kind == Kind::month ? 1 : 0);
}

bool DayList::selectsAddRow() const {
    return kind == Kind::month && selection == static_cast<qint64>(rows.size());
}

}  // namespace velmoran
