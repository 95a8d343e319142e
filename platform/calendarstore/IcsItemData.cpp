#include "calendarstore/IcsItemData.h"

#include <algorithm>
#include <mutex>

namespace velmoran::platform::icsitem {

namespace {

// libical's BY lists of a record, in CompactRecurrence's order, with their sizes.
template <typename Record, typename Visit>
void forEachList(Record& r, Visit visit) {
    visit(r.by_second, ICAL_BY_SECOND_SIZE);
    visit(r.by_minute, ICAL_BY_MINUTE_SIZE);
    visit(r.by_hour, ICAL_BY_HOUR_SIZE);
    visit(r.by_day, ICAL_BY_DAY_SIZE);
    visit(r.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    visit(r.by_year_day, ICAL_BY_YEARDAY_SIZE);
    visit(r.by_week_no, ICAL_BY_WEEKNO_SIZE);
    visit(r.by_month, ICAL_BY_MONTH_SIZE);
    visit(r.by_set_pos, ICAL_BY_SETPOS_SIZE);
}

}  // namespace

CompactRecurrence::CompactRecurrence(const icalrecurrencetype& r)
    : freq_(r.freq),
      count_(r.count),
      interval_(r.interval),
      weekStart_(r.week_start),
      skip_(r.skip),
      rscale_(r.rscale) {
    // RSCALE=GREGORIAN names the calendar every rule is stepped in: with missing days left out
    // (SKIP=OMIT) it is the same rule without it, which libical steps without converting each
    // date through ICU (seconds for a daily rule read over some years).
    if (skip_ == ICAL_SKIP_OMIT && rscale_.compare("GREGORIAN", Qt::CaseInsensitive) == 0) {
        rscale_.clear();
    }
    int part = 0;
    forEachList(r, [&](const short* list, int capacity) {
        for (int i = 0; i < capacity && list[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
            values_.push_back(list[i]);
        }
        ends_[std::size_t(part++)] = static_cast<quint16>(values_.size());
    });
    values_.shrink_to_fit();
}

icalrecurrencetype CompactRecurrence::expanded() const {
    icalrecurrencetype r;
    icalrecurrencetype_clear(&r);  // every list empty, no UNTIL
    r.freq = freq_;
    r.count = count_;
    r.interval = interval_;
    r.week_start = weekStart_;
    r.skip = skip_;
    // libical only reads the scale's name.
    if (!rscale_.isEmpty()) r.rscale = const_cast<char*>(rscale_.constData());
    int part = 0;
    qsizetype from = 0;
    forEachList(r, [&](short* list, int) {
        const qsizetype to = ends_[std::size_t(part++)];
        std::copy(values_.begin() + from, values_.begin() + to, list);
        from = to;
    });
    return r;
}

bool CompactRecurrence::hasNoDayParts() const {
    return size(day) + size(monthDay) + size(yearDay) + size(weekNo) + size(month) + size(setPos) ==
           0;
}

bool CompactRecurrence::hasNoTimeParts() const {
    return size(second) + size(minute) + size(hour) == 0;
}

void initialiseLibical() {
    static std::once_flag once;
    std::call_once(once, [] {
        // A parse error must come back as an error property, never end the process.
        icalerror_set_errors_are_fatal(0);
        // libical fills its table of built-in zones on first use, from whichever call gets
        // there first: the parser does for any UTC time. Files are parsed on several threads
        // while others look zones up in that table, so it is filled here, once, before any.
        icaltimezone_get_builtin_timezones();
        icaltimezone_get_utc_timezone();
    });
}

void collectEvents(icalcomponent* component, std::vector<icalcomponent*>& events,
                   std::vector<icalcomponent*>& calendars) {
    switch (icalcomponent_isa(component)) {
        case ICAL_VEVENT_COMPONENT:
            events.push_back(component);
            return;
        case ICAL_VCALENDAR_COMPONENT:
            calendars.push_back(component);
            for (icalcomponent* e =
                     icalcomponent_get_first_component(component, ICAL_VEVENT_COMPONENT);
                 e; e = icalcomponent_get_next_component(component, ICAL_VEVENT_COMPONENT)) {
                events.push_back(e);
            }
            return;
        case ICAL_XROOT_COMPONENT:
            for (icalcomponent* c =
                     icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
                 c; c = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
                const icalcomponent_kind kind = icalcomponent_isa(c);
                if (kind == ICAL_VCALENDAR_COMPONENT || kind == ICAL_VEVENT_COMPONENT) {
                    collectEvents(c, events, calendars);
                }
            }
            return;
        default:
            return;
    }
}

QString itemUid(const std::vector<icalcomponent*>& events) {
    QString uid;
    for (icalcomponent* e : events) {
        if (!icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY)) {
            uid = QString::fromUtf8(icalcomponent_get_uid(e));
            break;
        }
    }
    return uid.isNull() ? QString::fromUtf8(icalcomponent_get_uid(events.front())) : uid;
}

}  // namespace velmoran::platform::icsitem
