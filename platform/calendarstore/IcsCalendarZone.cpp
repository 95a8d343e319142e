#include "calendarstore/IcsCalendarZone.h"

#include <algorithm>
#include <cstdlib>

#include "calendarstore/IcsItemData.h"

namespace velmoran::platform::icsitem {
namespace {

// Bounds on what a file's own VTIMEZONE may ask libical to expand. libical expands a zone's
// rules from their start up to the year asked for, and keeps every transition.
constexpr int maxZoneRules = 400;
constexpr int maxZoneDates = 2000;
constexpr qint64 maxZoneTransitions = 10000;
// The year up to which transitions are counted: beyond any year libical expands a zone to.
constexpr int zoneCoverageYear = 2100;

// libical keeps a zone's changes up to 2582; for a later time it expands them from the zone's
// start again on every call (some 40 ms) and still answers wrongly. The Gregorian calendar
// repeats every 400 years, and so do a zone's yearly rules once the last of its parts has
// started and the last that ends has ended: a later instant is read a number of 400 years
// earlier, within the years libical keeps. A zone whose parts start or end within 400 years of
// 2582 cannot be read so, and is not used.
constexpr int libicalLastYear = 2582;
constexpr int gregorianCycleYears = 400;
constexpr qint64 gregorianCycle = 146097 * secondsPerDay;

class CalendarZone final : public IcsZone {
public:
    explicit CalendarZone(icaltimezone* zone) : zone_(zone) {}
    ~CalendarZone() override { icaltimezone_free(zone_, 1); }
    CalendarZone(const CalendarZone&) = delete;
    CalendarZone& operator=(const CalendarZone&) = delete;

    int offsetAt(qint64 utc) const override {
        static const qint64 repeatsFrom = wallSeconds(QDate(libicalLastYear, 1, 1));
        if (utc >= repeatsFrom) {
            utc -= (floorDiv(utc - repeatsFrom, gregorianCycle) + 1) * gregorianCycle;
        }
        icaltimetype t = icsitem::icalOfWall(utc, false);
        int daylight = 0;
        const std::lock_guard lock(zoneLock());
        return icaltimezone_get_utc_offset_of_utc_time(zone_, &t, &daylight);
    }

private:
    icaltimezone* zone_;
};

// The last year in which a zone part starts or ends: its DTSTART (`from`), its RDATEs and the
// end of each rule (one beyond the years libical keeps is no end there).
int lastYearOf(icalcomponent* part, int from) {
    int last = from;
    for (icalproperty* p = icalcomponent_get_first_property(part, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(part, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(p);
        qint64 end = 0;
        if (!icaltime_is_null_time(rule.until)) {
            end = rule.until.year;
        } else if (rule.count > 0) {
            end = qint64(from) + rule.count;
        }
        if (end <= libicalLastYear) last = std::max(last, int(end));
    }
    for (icalproperty* p = icalcomponent_get_first_property(part, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(part, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
        last = std::max(
            last, icaltime_is_null_time(value.time) ? value.period.start.year : value.time.year);
    }
    return last;
}

// A clock change is one day a year: one month, and one weekday of it or one month day (a
// weekday within a week of month days at most). Rules that pick more days are refused.
bool isBoundedZoneRule(const icalrecurrencetype& r) {
    if (r.freq != ICAL_YEARLY_RECURRENCE || !emptyList(r.by_second) || !emptyList(r.by_minute) ||
        !emptyList(r.by_hour) || !emptyList(r.by_year_day) || !emptyList(r.by_week_no) ||
        !emptyList(r.by_set_pos)) {
        return false;
    }
    const int days = icsitem::listSize(r.by_day);
    const int monthDays = icsitem::listSize(r.by_month_day);
    if (icsitem::listSize(r.by_month) > 1 || days > 1) return false;
    // A weekday alone needs its place in the month ("last Sunday").
    if (days == 1 && monthDays == 0) return icalrecurrencetype_day_position(r.by_day[0]) != 0;
    return monthDays <= 1 || (days == 1 && monthDays <= 7);
}

// The transitions a yearly zone rule makes from its start up to its end or the coverage year.
qint64 zoneRuleTransitions(const icalrecurrencetype& r, int from) {
    qint64 to = zoneCoverageYear;
    if (!icaltime_is_null_time(r.until)) to = std::min<qint64>(to, r.until.year);
    if (r.count > 0) to = std::min<qint64>(to, qint64(from) + r.count);
    return std::max<qint64>(0, to - from + 1);
}

// Whether every offset a zone part gives or leaves is under a day, as the format writes
// them: reading a wall time looks for its offset a day either side, and a window's wall times
// reach at most that far from its instants.
bool hasOffsetsUnderADay(icalcomponent* part) {
    for (const icalproperty_kind kind : {ICAL_TZOFFSETFROM_PROPERTY, ICAL_TZOFFSETTO_PROPERTY}) {
        for (icalproperty* p = icalcomponent_get_first_property(part, kind); p;
             p = icalcomponent_get_next_property(part, kind)) {
            const int offset = kind == ICAL_TZOFFSETTO_PROPERTY ? icalproperty_get_tzoffsetto(p)
                                                                : icalproperty_get_tzoffsetfrom(p);
            if (std::abs(offset) >= secondsPerDay) return false;
        }
    }
    return true;
}

}  // namespace

std::mutex& zoneLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<const IcsZone> calendarZone(icalcomponent* vtimezone) {
    int rules = 0;
    int dates = 0;
    qint64 transitions = 0;
    for (icalcomponent* part = icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT);
         part; part = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = icalcomponent_isa(part);
        if (kind != ICAL_XSTANDARD_COMPONENT && kind != ICAL_XDAYLIGHT_COMPONENT) return nullptr;
        if (++rules > maxZoneRules || !hasOffsetsUnderADay(part)) return nullptr;
        // Read before the walk over the rules: it moves the part's property iterator.
        icaltimetype start;
        {
            const std::lock_guard lock(zoneLock());
            start = icalcomponent_get_dtstart(part);
        }
        const int from = icaltime_is_null_time(start) ? 1 : start.year;
        if (lastYearOf(part, from) >= libicalLastYear - gregorianCycleYears) return nullptr;
        for (icalproperty* p = icalcomponent_get_first_property(part, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(part, ICAL_RRULE_PROPERTY)) {
            const icalrecurrencetype rule = icalproperty_get_rrule(p);
            if (!isBoundedZoneRule(rule)) return nullptr;
            transitions += zoneRuleTransitions(rule, from);
            if (transitions > maxZoneTransitions) return nullptr;
        }
        dates += icalcomponent_count_properties(part, ICAL_RDATE_PROPERTY);
        if (dates > maxZoneDates) return nullptr;
    }
    if (rules == 0) return nullptr;
    icaltimezone* zone = icaltimezone_new();
    if (!zone) return nullptr;
    if (!icaltimezone_set_component(zone, icalcomponent_new_clone(vtimezone))) {
        icaltimezone_free(zone, 1);
        return nullptr;
    }
    return std::make_shared<CalendarZone>(zone);
}

}  // namespace velmoran::platform::icsitem
