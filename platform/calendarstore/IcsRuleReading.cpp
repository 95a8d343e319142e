/*
 * Turns the parsed rules of an event's series into plain records that need no libical to read. The
 * public function finds the series' master and the zone of its start once, then passes each rule
 * through recordOf, which expands it to libical's struct and copies that part by part. An UNTIL
 * becomes an instant in UTC. No state is kept between calls.
 */
#include "calendarstore/IcsRuleReading.h"

#include <libical/ical.h>

#include <QDateTime>
#include <algorithm>
#include <utility>

#include "calendarstore/IcsItemData.h"

namespace velmoran::platform {
namespace {

using icsitem::IcsTime;
using icsitem::Rule;

StoreFrequency frequencyOf(icalrecurrencetype_frequency frequency) {
    switch (frequency) {
        case ICAL_DAILY_RECURRENCE:
            return StoreFrequency::daily;
        case ICAL_WEEKLY_RECURRENCE:
            return StoreFrequency::weekly;
        case ICAL_MONTHLY_RECURRENCE:
            return StoreFrequency::monthly;
        case ICAL_YEARLY_RECURRENCE:
            return StoreFrequency::yearly;
        case ICAL_HOURLY_RECURRENCE:
            return StoreFrequency::hourly;
        case ICAL_MINUTELY_RECURRENCE:
            return StoreFrequency::minutely;
        default:
            return StoreFrequency::secondly;
    }
}

// The values of one of libical's BY lists, which ends early at its end marker.
std::vector<int> listOf(const short* values, int size) {
    std::vector<int> items;
    // The size bound matters for a list that fills its whole array and so has no end marker to
    // stop at.
    for (int i = 0; i < size && values[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        items.push_back(values[i]);
    }
    return items;
}

// `zone` is DTSTART's, where an UNTIL that is a date or a floating time lies.
StoreRecurrenceRule recordOf(const Rule& rule, const IcsZone* zone) {
    const icalrecurrencetype r = rule.recur.expanded();
    StoreRecurrenceRule s;
    s.frequency = frequencyOf(r.freq);
    s.interval = r.interval;
    // libical reads a missing WKST as Monday, so Monday reads as "not set".
    s.firstDayOfWeek = r.week_start == ICAL_MONDAY_WEEKDAY || r.week_start == ICAL_NO_WEEKDAY
                           ? 0
                           : static_cast<int>(r.week_start);
    for (int i = 0; i < ICAL_BY_DAY_SIZE && r.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        // libical packs a weekday and its place into one number: -1FR is stored as -14, which
        // splits into place -1 and weekday 6.
        s.daysOfWeek.push_back({icalrecurrencetype_day_position(r.by_day[i]),
                                static_cast<int>(icalrecurrencetype_day_day_of_week(r.by_day[i]))});
    }
    s.daysOfMonth = listOf(r.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    for (int i = 0; i < ICAL_BY_MONTH_SIZE && r.by_month[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        // The month number alone cannot say that a month is a leap one, so the flag keeps that
        // fact.
        if (icalrecurrencetype_month_is_leap(r.by_month[i])) s.otherCalendarScale = true;
        s.monthsOfYear.push_back(icalrecurrencetype_month_month(r.by_month[i]));
    }
    s.weeksOfYear = listOf(r.by_week_no, ICAL_BY_WEEKNO_SIZE);
    s.daysOfYear = listOf(r.by_year_day, ICAL_BY_YEARDAY_SIZE);
    s.setPositions = listOf(r.by_set_pos, ICAL_BY_SETPOS_SIZE);
    s.hours = listOf(r.by_hour, ICAL_BY_HOUR_SIZE);
    s.minutes = listOf(r.by_minute, ICAL_BY_MINUTE_SIZE);
    s.seconds = listOf(r.by_second, ICAL_BY_SECOND_SIZE);
    s.otherCalendarScale = s.otherCalendarScale || rule.recur.hasCalendarScale();
    if (rule.until) {
        // A UTC value's seconds already are the instant; the other kinds hold wall-clock seconds,
        // which need the zone to become one.
        const qint64 until = rule.until->kind == IcsTime::Kind::utc
                                 ? rule.until->wall
                                 : icsitem::instantOfWall(rule.until->wall, zone);
        s.endDate = QDateTime::fromSecsSinceEpoch(until, Qt::UTC);
    }
    // libical has 0 for a rule without COUNT, and a negative count is taken as none too.
    s.occurrenceCount = std::max(0, r.count);
    return s;
}

}  // namespace

std::vector<StoreRecurrenceRule> recurrenceRules(const StoreEvent& event,
                                                 const QTimeZone& floatingZone) {
    std::vector<StoreRecurrenceRule> out;
    if (!event.item || !event.item->master) return out;
    const icsitem::Component& c = *event.item->master;
    const SystemZone floating(floatingZone);
    // The zone found may be the local object above, so that object has to live until the loop has
    // read through the pointer.
    const IcsZone* zone = icsitem::zoneOf(c.start, floating);
    for (const Rule& rule : c.rules) out.push_back(recordOf(rule, zone));
    return out;
}

}  // namespace velmoran::platform
