#include "calendarstore/IcsPropertyEdit.h"
#include "calendarstore/IcsSeriesEditor.h"

namespace velmoran::platform::icsedit {

using icsitem::icalOfWall;
using icsitem::IcsTime;
using icsitem::wallOfIcal;
using icsitem::writtenDayOf;

void SeriesEditor::carry(icalcomponent* master, const std::vector<icalcomponent*>& overrides,
                         const TimeForm& beforeForm, qint64 before, bool rulesKept) {
    std::vector<icalproperty*> values = propertiesOf(master, ICAL_EXDATE_PROPERTY);
    for (icalproperty* p : propertiesOf(master, ICAL_RDATE_PROPERTY)) values.push_back(p);
    for (icalcomponent* o : overrides) {
        for (icalproperty* p : propertiesOf(o, ICAL_RECURRENCEID_PROPERTY)) values.push_back(p);
    }
    const std::vector<icalproperty*> rules =
        rulesKept ? propertiesOf(master, ICAL_RRULE_PROPERTY) : std::vector<icalproperty*>{};
    const TimeForm afterForm = startForm(master);
    const qint64 after = startWall(master);
    if ((beforeForm.kind == IcsTime::Kind::date) == (afterForm.kind == IcsTime::Kind::date)) {
        shift(values, timedUntils(rules, beforeForm, afterForm, after - before), after - before,
              before);
        return;
    }
    const Exclusions exclusions = exclusionsOf(master);
    const FormSwitch change{master,
                            beforeForm,
                            afterForm,
                            {floorDiv(before, secondsPerDay), floorDiv(after, secondsPerDay),
                             secondsIntoDay(before), secondsIntoDay(after)},
                            exclusions,
                            afterForm.kind == IcsTime::Kind::date
                                ? shownRdateDays(master, exclusions, beforeForm)
                                : std::set<qint64>{}};
    for (icalproperty* p : values) switchValue(p, change);
    for (icalproperty* p : rules) switchUntil(p, change);
}

void SeriesEditor::switchValue(icalproperty* p, const FormSwitch& change) const {
    const TimeForm& beforeForm = change.beforeForm;
    const TimeForm& afterForm = change.afterForm;
    // An EXDATE that names no occurrence (one at another hour, on a day off the rule)
    // goes: it takes out nothing, but kept as it is or written in the new form it could
    // name one (a time at the midnight of an all-day occurrence, a day the series now
    // moves onto). Another value that names none (a RECURRENCE-ID of no slot, a value
    // no reader reads) stays as it is. A date RDATE of a timed series
    // is already in the new form, and names the day it is shown on: its own. A date
    // EXDATE of a timed series takes out its written day in the series' zone, not the
    // midnight here, and follows that day as the series' occurrences on it do.
    const icaltimetype t = timeValue(p);
    const bool datedExtra = t.is_date && afterForm.kind == IcsTime::Kind::date &&
                            icalproperty_isa(p) == ICAL_RDATE_PROPERTY;
    if (!icsitem::validParts(t)) return;
    if (datedExtra) {
        // One an EXDATE took out (a date EXDATE takes out its day in the series' zone,
        // where an extra's midnight here can fall the day before) goes: in whole days
        // the EXDATE names another day, and the extra would come back.
        if (!rdateShown(p, change.exclusions, beforeForm)) dropProperty(change.master, p);
        return;
    }
    const bool datedExclusion = t.is_date && beforeForm.kind != IcsTime::Kind::date &&
                                icalproperty_isa(p) == ICAL_EXDATE_PROPERTY;
    if (icalproperty_isa(p) != ICAL_RDATE_PROPERTY && !datedExclusion && !namesSlot(instantOf(p))) {
        if (icalproperty_isa(p) == ICAL_EXDATE_PROPERTY) dropProperty(change.master, p);
        return;
    }
    const qint64 day = datedExclusion ? writtenDayOf(t)
                                      : floorDiv(wallIn(beforeForm, instantOf(p)), secondsPerDay);
    // An EXDATE on a day that still shows an occurrence (an extra 00:00 beside an
    // excluded 09:00, a start beside an excluded extra at another time) goes: in whole
    // days it would take out the day.
    if (icalproperty_isa(p) == ICAL_EXDATE_PROPERTY && afterForm.kind == IcsTime::Kind::date &&
        (change.rdateDays.count(day) > 0 || showsSlotOn(day, beforeForm))) {
        dropProperty(change.master, p);
        return;
    }
    // In place, so that the line keeps its place in the file.
    icalproperty_remove_parameter_by_kind(p, ICAL_TZID_PARAMETER);
    icalproperty_remove_parameter_by_kind(p, ICAL_VALUE_PARAMETER);
    setTimeValue(p, valueIn(afterForm, change.days.instantOn(*this, afterForm, day)));
    if (!afterForm.tzid.isEmpty() && afterForm.kind != IcsTime::Kind::date &&
        afterForm.kind != IcsTime::Kind::utc) {
        icalproperty_add_parameter(p, icalparameter_new_tzid(afterForm.tzid.constData()));
    }
}

void SeriesEditor::switchUntil(icalproperty* p, const FormSwitch& change) const {
    icalrecurrencetype rule = icalproperty_get_rrule(p);
    if (icaltime_is_null_time(rule.until)) return;
    // The day of the last occurrence the UNTIL lets through, at the start's new time.
    const qint64 last = wallIn(change.beforeForm, lastStartOf(rule.until, change.beforeForm));
    const qint64 day = floorDiv(last - change.days.beforeTime, secondsPerDay);
    const qint64 instant = change.days.instantOn(*this, change.afterForm, day);
    // A DATE start takes a DATE UNTIL, a floating one a floating UNTIL, others UTC.
    const bool ownForm = change.afterForm.kind == IcsTime::Kind::date ||
                         change.afterForm.kind == IcsTime::Kind::floating;
    rule.until = valueIn(ownForm ? change.afterForm : utcForm(), instant);
    icalproperty_set_rrule(p, rule);
}

std::vector<icalproperty*> SeriesEditor::timedUntils(const std::vector<icalproperty*>& rules,
                                                     const TimeForm& beforeForm,
                                                     const TimeForm& afterForm,
                                                     qint64 delta) const {
    if (beforeForm.kind == IcsTime::Kind::date || delta % secondsPerDay == 0) return rules;
    std::vector<icalproperty*> left;
    for (icalproperty* p : rules) {
        icalrecurrencetype rule = icalproperty_get_rrule(p);
        if (icaltime_is_null_time(rule.until) || !rule.until.is_date) {
            left.push_back(p);
            continue;
        }
        const qint64 last = wallIn(beforeForm, lastStartOf(rule.until, beforeForm)) + delta;
        const qint64 instant = instantOf(afterForm, icalOfWall(last, false));
        rule.until =
            valueIn(afterForm.kind == IcsTime::Kind::floating ? afterForm : utcForm(), instant);
        icalproperty_set_rrule(p, rule);
    }
    return left;
}

SeriesEditor::Exclusions SeriesEditor::exclusionsOf(icalcomponent* master) const {
    Exclusions out;
    for (icalproperty* p : propertiesOf(master, ICAL_EXDATE_PROPERTY)) {
        const icaltimetype t = timeValue(p);
        if (!icsitem::validParts(t)) continue;
        if (t.is_date) {
            out.days.insert(writtenDayOf(t));
        } else {
            out.instants.insert(instantOf(p));
        }
    }
    return out;
}

bool SeriesEditor::rdateShown(icalproperty* p, const Exclusions& out, const TimeForm& form) const {
    const qint64 instant = instantOf(p);
    return out.instants.count(instant) == 0 &&
           out.days.count(floorDiv(wallIn(form, instant), secondsPerDay)) == 0;
}

std::set<qint64> SeriesEditor::shownRdateDays(icalcomponent* master, const Exclusions& exclusions,
                                              const TimeForm& form) const {
    std::set<qint64> out;
    for (icalproperty* p : propertiesOf(master, ICAL_RDATE_PROPERTY)) {
        const icaltimetype t = timeValue(p);
        if (!icsitem::validParts(t) || !rdateShown(p, exclusions, form)) continue;
        // A date is shown on its own day whatever the series' zone.
        out.insert(floorDiv(t.is_date ? wallOfIcal(t) : wallIn(form, instantOf(p)), secondsPerDay));
    }
    return out;
}

void SeriesEditor::shift(const std::vector<icalproperty*>& values,
                         const std::vector<icalproperty*>& rules, qint64 delta, qint64 startWall) {
    if (delta == 0) return;
    const qint64 timeOfDay = secondsIntoDay(startWall);
    const qint64 dayDelta = delta % secondsPerDay == 0
                                ? delta
                                : floorDiv(timeOfDay + delta, secondsPerDay) * secondsPerDay;
    const auto moved = [delta, dayDelta](icaltimetype t) {
        icaltimetype out =
            icalOfWall(wallOfIcal(t) + (t.is_date ? dayDelta : delta), t.is_date != 0);
        out.zone = t.zone;
        return out;
    };
    const auto named = [delta, dayDelta](icaltimetype t, icalproperty* p) {
        if (!t.is_date || dayDelta == delta) return false;
        icalproperty_remove_parameter_by_kind(p, ICAL_VALUE_PARAMETER);
        return true;
    };
    for (icalproperty* p : values) {
        if (!icsitem::validParts(timeValue(p))) continue;  // a value no reader reads
        const bool names = icalproperty_isa(p) != ICAL_EXDATE_PROPERTY;
        if (icalproperty_isa(p) != ICAL_RDATE_PROPERTY) {
            const icaltimetype t = timeValue(p);
            setTimeValue(
                p, names && named(t, p) ? icalOfWall(wallOfIcal(t) + delta, false) : moved(t));
            continue;
        }
        icaldatetimeperiodtype value = icalproperty_get_rdate(p);
        if (!icaltime_is_null_time(value.time)) {
            value.time = named(value.time, p) ? icalOfWall(wallOfIcal(value.time) + delta, false)
                                              : moved(value.time);
        } else {
            value.period.start = moved(value.period.start);
            if (!icaltime_is_null_time(value.period.end))
                value.period.end = moved(value.period.end);
        }
        icalproperty_set_rdate(p, value);
    }
    for (icalproperty* p : rules) {
        icalrecurrencetype rule = icalproperty_get_rrule(p);
        if (icaltime_is_null_time(rule.until)) continue;
        rule.until = moved(rule.until);
        icalproperty_set_rrule(p, rule);
    }
}

}  // namespace velmoran::platform::icsedit
