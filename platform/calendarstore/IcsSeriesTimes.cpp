/*
 * Converts between instants and the date, UTC, zoned or floating values of iCalendar properties,
 * and writes an edit's times, texts and rules into event components. formOf reads how a property
 * is written, and valueIn and instantOf translate with that form, so a moved time can keep the
 * style its event had. apply writes the parts an edit holds and then stamps the component;
 * applyToOccurrence and carryTexts narrow the edit before handing it on. writeTimes notes the
 * zones it uses in a list that addZones later turns into VTIMEZONEs, so addZones must run after
 * the times are written and before forgetZones empties the list.
 */
#include <cstring>

#include "calendarstore/IcsPropertyEdit.h"
#include "calendarstore/IcsRuleWriting.h"
#include "calendarstore/IcsSeriesEditor.h"

namespace velmoran::platform::icsedit {

using icsitem::icalOfWall;
using icsitem::IcsTime;
using icsitem::wallOfIcal;
using icsitem::writtenDayOf;

// `item` may be null: then zoneOf knows only the system's zones, and the series counts as not
// all-day.
SeriesEditor::SeriesEditor(const ItemEditContext& context, const IcsItem* item)
    : context_(context),
      item_(item),
      floating_(std::make_shared<SystemZone>(context.floatingZone)) {}

TimeForm SeriesEditor::formOf(icalproperty* p) const {
    const icaltimetype t = timeValue(p);
    TimeForm form;
    form.zone = floating_;
    if (t.is_date) {
        form.kind = IcsTime::Kind::date;
    } else if (icaltime_is_utc(t)) {
        form.kind = IcsTime::Kind::utc;
    } else if (icalparameter* tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER)) {
        form.tzid = icalparameter_get_tzid(tzid);
        // A TZID that neither the system nor the file defines keeps its name in the form but is
        // read in the floating zone, so timeProperty can still write the same TZID back.
        if (std::shared_ptr<const IcsZone> zone = zoneOf(form.tzid)) {
            form.kind = IcsTime::Kind::zoned;
            form.zone = std::move(zone);
        }
    }
    return form;
}

TimeForm SeriesEditor::startForm(icalcomponent* event) const {
    icalproperty* dtstart = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    return dtstart ? formOf(dtstart) : calendarForm();
}

// The form for times that have no timed DTSTART to follow. An invalid or UTC floating zone gives
// plain UTC values, which need neither a TZID nor a VTIMEZONE.
TimeForm SeriesEditor::calendarForm() const {
    TimeForm form;
    const QByteArray id = context_.floatingZone.id();
    if (!context_.floatingZone.isValid() || id == "UTC" || id.isEmpty()) {
        form.kind = IcsTime::Kind::utc;
        return form;
    }
    form.kind = IcsTime::Kind::zoned;
    form.tzid = id;
    form.zone = floating_;
    return form;
}

qint64 SeriesEditor::instantOf(const TimeForm& form, const icaltimetype& t) const {
    const qint64 wall = wallOfIcal(t);
    // UTC is handled before the zone is touched, because utcForm and calendarForm set no zone for
    // it.
    return form.kind == IcsTime::Kind::utc ? wall : form.zone->utcOf(wall);
}

qint64 SeriesEditor::instantOf(icalproperty* p) const {
    icaltimetype t = timeValue(p);
    // An RDATE of 15:00 on 10 May in an all-day series thus stands for 10 May itself, at its
    // midnight in the floating zone.
    if (icalproperty_isa(p) == ICAL_RDATE_PROPERTY && !t.is_date && seriesIsAllDay()) {
        // As the reader reads it: the written date of a time in an all-day series.
        t = icalOfWall(writtenDayOf(t) * secondsPerDay, true);
        return instantOf(TimeForm{IcsTime::Kind::date, {}, floating_}, t);
    }
    return instantOf(formOf(p), t);
}

// Asks the item as it was read, not the component being edited, so the answer stays the same after
// writeTimes has changed the DTSTART.
bool SeriesEditor::seriesIsAllDay() const {
    return item_ && item_->master && item_->master->start.kind == IcsTime::Kind::date;
}

// The inverse of instantOf, except that a date keeps only the day the instant falls on in the
// floating zone.
icaltimetype SeriesEditor::valueIn(const TimeForm& form, qint64 instant) const {
    switch (form.kind) {
        case IcsTime::Kind::date:
            return icalOfWall(floating_->wallOf(instant), true);
        case IcsTime::Kind::utc: {
            icaltimetype t = icalOfWall(instant, false);
            return icaltime_set_timezone(&t, icaltimezone_get_utc_timezone());
        }
        case IcsTime::Kind::zoned:
        case IcsTime::Kind::floating:
            break;
    }
    return icalOfWall(form.zone->wallOf(instant), false);
}

icalproperty* SeriesEditor::timeProperty(icalproperty_kind kind, const TimeForm& form,
                                         qint64 instant) const {
    icalproperty* p = newTimeProperty(kind, valueIn(form, instant));
    // iCalendar allows TZID on neither dates nor UTC values, so it is written only for the other
    // kinds, including a form whose TZID could not be resolved.
    if (!form.tzid.isEmpty() && form.kind != IcsTime::Kind::date &&
        form.kind != IcsTime::Kind::utc) {
        icalproperty_add_parameter(p, icalparameter_new_tzid(form.tzid.constData()));
    }
    return p;
}

void SeriesEditor::setTime(icalcomponent* c, icalproperty_kind kind, const TimeForm& form,
                           qint64 instant) const {
    removeAll(c, kind);
    icalcomponent_add_property(c, timeProperty(kind, form, instant));
}

// DTEND of an all-day event names the first day after it. For a start on 10 May, an end at 00:00
// on 11 May gives 11 May, an end at 09:00 on 11 May gives 12 May, and an end equal to the start
// still gives 11 May, so the event lasts at least one day.
QDate SeriesEditor::exclusiveEndDay(qint64 start, qint64 end) const {
    const qint64 endWall = floating_->wallOf(end);
    QDate day = wallDate(endWall);
    if (endWall - wallSeconds(day) > 0) day = day.addDays(1);
    const QDate first = wallDate(floating_->wallOf(start));
    return day > first ? day : first.addDays(1);
}

void SeriesEditor::writeTimes(icalcomponent* c, const StoreTimes& times) {
    const qint64 start = times.start.toSecsSinceEpoch();
    const qint64 end = times.end.toSecsSinceEpoch();
    // Taken before DTSTART is replaced, since the old start decides the form of the new times.
    TimeForm form = startForm(c);
    removeAll(c, ICAL_DTEND_PROPERTY);
    removeAll(c, ICAL_DURATION_PROPERTY);
    if (times.isAllDay) {
        form = TimeForm{IcsTime::Kind::date, {}, floating_};
        setTime(c, ICAL_DTSTART_PROPERTY, form, start);
        removeAll(c, ICAL_DTEND_PROPERTY);
        icalcomponent_add_property(
            c, icalproperty_new_dtend(icalOfWall(wallSeconds(exclusiveEndDay(start, end)), true)));
        return;
    }
    // An all-day event that becomes timed has no zone of its own to keep, so it takes the
    // calendar's.
    if (form.kind == IcsTime::Kind::date) form = calendarForm();
    if (form.kind == IcsTime::Kind::zoned) addZone(form.tzid);
    setTime(c, ICAL_DTSTART_PROPERTY, form, start);
    setTime(c, ICAL_DTEND_PROPERTY, form, end);
}

TimeForm SeriesEditor::utcForm() {
    TimeForm form;
    form.kind = IcsTime::Kind::utc;
    return form;
}

// The last instant at which an occurrence may still start under this UNTIL. A date covers its
// whole day in the series' zone: 10 May gives the second before 00:00 on 11 May. A time without
// UTC is read as wall time in that zone.
qint64 SeriesEditor::lastStartOf(const icaltimetype& until, const TimeForm& form) {
    const IcsZone* zone = form.kind == IcsTime::Kind::utc ? nullptr : form.zone.get();
    if (until.is_date) {
        const QDate next = QDate(until.year, until.month, until.day).addDays(1);
        return icsitem::instantOfWall(wallSeconds(next), zone) - 1;
    }
    const qint64 wall = wallOfIcal(until);
    return icaltime_is_utc(until) ? wall : icsitem::instantOfWall(wall, zone);
}

void SeriesEditor::setOccurrenceTimes(icalcomponent* c, const TimeForm& form,
                                      const StoreEvent& occurrence) const {
    setTimes(c, form, occurrence.start.toSecsSinceEpoch(), occurrence.end.toSecsSinceEpoch());
}

// Unlike writeTimes, this notes no zone for addZones, and for dates it keeps a length that is not
// whole days.
void SeriesEditor::setTimes(icalcomponent* c, const TimeForm& form, qint64 start,
                            qint64 end) const {
    setTime(c, ICAL_DTSTART_PROPERTY, form, start);
    removeAll(c, ICAL_DURATION_PROPERTY);
    removeAll(c, ICAL_DTEND_PROPERTY);
    if (form.kind != IcsTime::Kind::date) {
        setTime(c, ICAL_DTEND_PROPERTY, form, end);
    } else if (icalproperty* length = dayLength(start, end)) {
        icalcomponent_add_property(c, length);
    } else {
        // A day read without length keeps none: its end is its start.
        const QDate endDay =
            end > start ? exclusiveEndDay(start, end) : wallDate(floating_->wallOf(start));
        icalcomponent_add_property(c,
                                   icalproperty_new_dtend(icalOfWall(wallSeconds(endDay), true)));
    }
}

// The length of a date-valued event that ends partway through a day, or null when DTEND can
// express it. From 00:00 on 10 May to 09:00 on 11 May is one day and 9 hours.
icalproperty* SeriesEditor::dayLength(qint64 start, qint64 end) const {
    const qint64 startWall = floating_->wallOf(start);
    const qint64 days = floorDiv(floating_->wallOf(end) - startWall, secondsPerDay);
    if (end <= start || days < 0 || days > INT_MAX) return nullptr;
    // The rest is elapsed time, not a wall-clock difference: an end at 09:00 on a day whose clocks
    // went forward at 02:00 leaves 8 hours.
    const qint64 rest =
        end - icsitem::instantOfWall(startWall + days * secondsPerDay, floating_.get());
    // Nothing left over means whole days. A rest of a full day or more can occur when clocks are
    // set back, and is not written as a duration either.
    if (rest <= 0 || rest >= secondsPerDay) return nullptr;
    icaldurationtype d = icaldurationtype_null_duration();
    d.days = unsigned(days);
    d.hours = unsigned(rest / 3600);
    d.minutes = unsigned(rest / 60 % 60);
    d.seconds = unsigned(rest % 60);
    return icalproperty_new_duration(d);
}

// The end of the series' occurrence that starts at `start`, from the master's own length. Without
// DTEND or DURATION, a date lasts one day and a time has no length.
qint64 SeriesEditor::slotEnd(icalcomponent* master, qint64 start) const {
    icalproperty* dtstart = icalcomponent_get_first_property(master, ICAL_DTSTART_PROPERTY);
    const TimeForm form = formOf(dtstart);
    const bool isDate = form.kind == IcsTime::Kind::date;
    qint64 length = isDate ? secondsPerDay : 0;
    if (icalproperty* dtend = icalcomponent_get_first_property(master, ICAL_DTEND_PROPERTY)) {
        const TimeForm endForm = formOf(dtend);
        // Wall times in two different zones cannot be subtracted, so the length is the elapsed
        // time between the two instants.
        if (!isDate && (endForm.kind != form.kind || endForm.tzid != form.tzid)) {
            return start + std::max<qint64>(0, instantOf(dtend) - instantOf(dtstart));
        }
        length = wallOfIcal(timeValue(dtend)) - wallOfIcal(timeValue(dtstart));
        // Dates last the whole days DTEND gives, as the reader counts them.
        if (isDate) length = floorDiv(std::max<qint64>(0, length), secondsPerDay) * secondsPerDay;
    } else if (icalproperty* d = icalcomponent_get_first_property(master, ICAL_DURATION_PROPERTY)) {
        length = icaldurationtype_as_int(icalproperty_get_duration(d));
    }
    // The length is added on the wall clock: a 22:00 to 06:00 event still ends at 06:00 on the
    // night clocks go forward, though only 7 hours pass. A negative length counts as none.
    const qint64 endWall = wallIn(form, start) + std::max<qint64>(0, length);
    return instantOf(form, icalOfWall(endWall, isDate));
}

// Compared on the wall clock of the series' own form, so a move from 09:00 to 09:00 the next day
// is no change even when the clocks shift in between and the instants lie 23 hours apart.
bool SeriesEditor::movesTimeOfDay(icalcomponent* master, const StoreEvent& occurrence,
                                  const StoreTimes& times) const {
    if (times.isAllDay || occurrence.isAllDay) return false;
    const TimeForm form = startForm(master);
    const auto timeOfDay = [&](const QDateTime& t) {
        return secondsIntoDay(wallIn(form, t.toSecsSinceEpoch()));
    };
    return timeOfDay(occurrence.start) != timeOfDay(times.start);
}

qint64 SeriesEditor::wallIn(const TimeForm& form, qint64 instant) const {
    return wallOfIcal(valueIn(form, instant));
}

qint64 SeriesEditor::seriesStart(icalcomponent* master) const {
    return instantOf(icalcomponent_get_first_property(master, ICAL_DTSTART_PROPERTY));
}

// The start as written, with no zone applied; seriesStart gives the instant.
qint64 SeriesEditor::startWall(icalcomponent* c) const {
    return wallOfIcal(timeValue(icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY)));
}

void SeriesEditor::forgetZones() { tzidsToAdd_.clear(); }

void SeriesEditor::addZone(const QByteArray& tzid) {
    if (!tzidsToAdd_.contains(tzid)) tzidsToAdd_.append(tzid);
}

void SeriesEditor::addZones(icalcomponent* calendar) const {
    for (const QByteArray& tzid : tzidsToAdd_) {
        bool present = false;
        for (icalcomponent* z =
                 icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT);
             z; z = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
            icalproperty* id = icalcomponent_get_first_property(z, ICAL_TZID_PROPERTY);
            // Keeps what earlier turns found, as the walk goes on through all the VTIMEZONEs after
            // a match.
            present = present || (id && tzid == icalproperty_get_tzid(id));
        }
        if (present) continue;
        icaltimezone* builtin = icaltimezone_get_builtin_timezone(tzid.constData());
        icalcomponent* source = builtin ? icaltimezone_get_component(builtin) : nullptr;
        // A zone libical has no definition for is left out; the events still name it by TZID.
        if (!source) continue;
        // The built-in component belongs to libical, so the calendar gets a copy it can own and
        // that can be renamed.
        icalcomponent* zone = icalcomponent_new_clone(source);
        // Named as the events name it (libical prefixes its own names).
        removeAll(zone, ICAL_TZID_PROPERTY);
        icalcomponent_add_property(zone, icalproperty_new_tzid(tzid.constData()));
        icalcomponent_add_component(calendar, zone);
    }
}

// The system's zone wins over a definition of the same name in the file. Null when neither knows
// the TZID.
std::shared_ptr<const IcsZone> SeriesEditor::zoneOf(const QByteArray& tzid) const {
    const QString name = QString::fromUtf8(tzid);
    if (std::shared_ptr<const IcsZone> zone = context_.zones.find(name)) return zone;
    if (!item_) return nullptr;
    for (const auto& [id, zone] : item_->fileZones) {
        if (id == name) return zone;
    }
    return nullptr;
}

namespace {

// Whether two events hold the same value of a text property, or neither holds one.
bool sameText(icalcomponent* a, icalcomponent* b, icalproperty_kind kind) {
    icalproperty* x = icalcomponent_get_first_property(a, kind);
    icalproperty* y = icalcomponent_get_first_property(b, kind);
    // A missing property and an empty one count as different.
    if (!x || !y) return !x && !y;
    char* xs = icalproperty_get_value_as_string_r(x);
    char* ys = icalproperty_get_value_as_string_r(y);
    const bool same = xs && ys && std::strcmp(xs, ys) == 0;
    // The `_r` calls hand over buffers that the caller must free.
    icalmemory_free_buffer(xs);
    icalmemory_free_buffer(ys);
    return same;
}

}  // namespace

// A changed occurrence stands for one slot of its series, so rules in the edit are dropped rather
// than written into it.
void SeriesEditor::applyToOccurrence(icalcomponent* c, const StoreEventEdit& edit) {
    StoreEventEdit one = edit;
    one.rules.reset();
    apply(c, one);
}

// A field the edit does not hold leaves its property untouched.
void SeriesEditor::apply(icalcomponent* c, const StoreEventEdit& edit) {
    if (edit.title) setText(c, ICAL_SUMMARY_PROPERTY, *edit.title);
    if (edit.times) writeTimes(c, *edit.times);
    if (edit.location) {
        setText(c, ICAL_LOCATION_PROPERTY, *edit.location);
        if (edit.removesGeoLocation) removeAll(c, ICAL_GEO_PROPERTY);
    }
    if (edit.url) setText(c, ICAL_URL_PROPERTY, *edit.url);
    if (edit.notes) setText(c, ICAL_DESCRIPTION_PROPERTY, *edit.notes);
    // Must come after the times: setRules picks the form of UNTIL from the DTSTART just written.
    if (edit.rules) setRules(c, *edit.rules);
    stamp(c);
}

// Passes new texts on to the changed occurrences that still held the series' old ones; `before`
// must therefore hold the texts from before the edit. With a series renamed from "Standup" to
// "Sync", an occurrence titled "Standup" follows and one titled "Standup, late" keeps its title.
// Times and rules are not passed on.
void SeriesEditor::carryTexts(icalcomponent* before, const std::vector<icalcomponent*>& overrides,
                              const icalcomponent* picked, const StoreEventEdit& edit) {
    for (icalcomponent* o : overrides) {
        if (o == picked) continue;
        const auto held = [&](icalproperty_kind kind) { return sameText(o, before, kind); };
        StoreEventEdit follows;
        if (edit.title && held(ICAL_SUMMARY_PROPERTY)) follows.title = edit.title;
        if (edit.location && held(ICAL_LOCATION_PROPERTY)) {
            follows.location = edit.location;
            follows.removesGeoLocation = edit.removesGeoLocation;
        }
        if (edit.url && held(ICAL_URL_PROPERTY)) follows.url = edit.url;
        if (edit.notes && held(ICAL_DESCRIPTION_PROPERTY)) follows.notes = edit.notes;
        // An occurrence that takes nothing is skipped, since apply would still stamp it and raise
        // its SEQUENCE.
        if (follows.title || follows.location || follows.url || follows.notes) apply(o, follows);
    }
}

void SeriesEditor::setRules(icalcomponent* c, const std::vector<StoreRecurrenceRule>& rules) {
    removeAll(c, ICAL_RRULE_PROPERTY);
    // Without rules the event no longer repeats: an RDATE left behind would still add occurrences,
    // and an EXDATE would have nothing to exclude. When rules are given, both stay.
    if (rules.empty()) {
        removeAll(c, ICAL_RDATE_PROPERTY);
        removeAll(c, ICAL_EXDATE_PROPERTY);
        return;
    }
    const TimeForm form = startForm(c);
    // iCalendar ties UNTIL to the kind of DTSTART: a date for dates, a floating time for floating
    // ones, and UTC for both UTC and zoned starts.
    const UntilForm until = form.kind == IcsTime::Kind::date       ? UntilForm::date
                            : form.kind == IcsTime::Kind::floating ? UntilForm::floating
                                                                   : UntilForm::utc;
    for (const StoreRecurrenceRule& rule : rules) {
        icalcomponent_add_property(c, icalproperty_new_rrule(icalRule(rule, until, *floating_)));
    }
}

void SeriesEditor::stamp(icalcomponent* c) const {
    icaltimetype now = icalOfWall(context_.now.toSecsSinceEpoch(), false);
    now = icaltime_set_timezone(&now, icaltimezone_get_utc_timezone());
    removeAll(c, ICAL_DTSTAMP_PROPERTY);
    icalcomponent_add_property(c, icalproperty_new_dtstamp(now));
    removeAll(c, ICAL_LASTMODIFIED_PROPERTY);
    icalcomponent_add_property(c, icalproperty_new_lastmodified(now));
    // A SEQUENCE already at the largest a file can hold stays there.
    const int sequence = icalcomponent_get_sequence(c);
    // The comparison adds 1 or 0, so 3 becomes 4 while INT_MAX does not overflow. A negative
    // number restarts at 1.
    icalcomponent_set_sequence(c, sequence < 0 ? 1 : sequence + (sequence < INT_MAX));
}

}  // namespace velmoran::platform::icsedit
