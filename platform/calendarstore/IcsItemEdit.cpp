#include "calendarstore/IcsItemEdit.h"

#include <libical/ical.h>

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "calendarstore/IcsContentLines.h"
#include "calendarstore/IcsItem.h"
#include "calendarstore/IcsItemData.h"
#include "calendarstore/IcsOccurrences.h"
#include "calendarstore/IcsRuleSteps.h"
#include "calendarstore/IcsRuleWriting.h"

namespace velmoran::platform {
namespace {

using icsitem::ComponentPtr;
using icsitem::icalOfWall;
using icsitem::IcsTime;
using icsitem::wallOfIcal;
using icsitem::writtenDayOf;

constexpr char productId[] = "-//Velmoran//Velmoran//KO";

StoreError storeError(qint64 code) { return StoreError{QString(storeErrorDomain), code}; }

QByteArray utf8(const QString& text) { return text.toUtf8(); }

void removeAll(icalcomponent* c, icalproperty_kind kind) {
    while (icalproperty* p = icalcomponent_get_first_property(c, kind)) {
        icalcomponent_remove_property(c, p);
        icalproperty_free(p);
    }
}

std::vector<icalproperty*> propertiesOf(icalcomponent* c, icalproperty_kind kind) {
    std::vector<icalproperty*> out;
    for (icalproperty* p = icalcomponent_get_first_property(c, kind); p;
         p = icalcomponent_get_next_property(c, kind)) {
        out.push_back(p);
    }
    return out;
}

void dropProperty(icalcomponent* c, icalproperty* p) {
    icalcomponent_remove_property(c, p);
    icalproperty_free(p);
}

icaltimetype timeValue(icalproperty* p) {
    switch (icalproperty_isa(p)) {
        case ICAL_DTSTART_PROPERTY:
            return icalproperty_get_dtstart(p);
        case ICAL_DTEND_PROPERTY:
            return icalproperty_get_dtend(p);
        case ICAL_RECURRENCEID_PROPERTY:
            return icalproperty_get_recurrenceid(p);
        case ICAL_EXDATE_PROPERTY:
            return icalproperty_get_exdate(p);
        case ICAL_RDATE_PROPERTY: {
            const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
            return icaltime_is_null_time(value.time) ? value.period.start : value.time;
        }
        default:
            return icaltime_null_time();
    }
}

void setTimeValue(icalproperty* p, const icaltimetype& t) {
    switch (icalproperty_isa(p)) {
        case ICAL_RECURRENCEID_PROPERTY:
            icalproperty_set_recurrenceid(p, t);
            return;
        case ICAL_EXDATE_PROPERTY:
            icalproperty_set_exdate(p, t);
            return;
        case ICAL_RDATE_PROPERTY: {
            icaldatetimeperiodtype value;
            value.time = t;
            value.period = icalperiodtype_null_period();
            icalproperty_set_rdate(p, value);
            return;
        }
        default:
            return;
    }
}

icalproperty* newTimeProperty(icalproperty_kind kind, const icaltimetype& t) {
    switch (kind) {
        case ICAL_DTSTART_PROPERTY:
            return icalproperty_new_dtstart(t);
        case ICAL_DTEND_PROPERTY:
            return icalproperty_new_dtend(t);
        case ICAL_RECURRENCEID_PROPERTY:
            return icalproperty_new_recurrenceid(t);
        case ICAL_RDATE_PROPERTY: {
            icaldatetimeperiodtype value;
            value.time = t;
            value.period = icalperiodtype_null_period();
            return icalproperty_new_rdate(value);
        }
        default:
            return icalproperty_new_exdate(t);
    }
}

icalproperty* newTextProperty(icalproperty_kind kind, const char* text) {
    switch (kind) {
        case ICAL_SUMMARY_PROPERTY:
            return icalproperty_new_summary(text);
        case ICAL_LOCATION_PROPERTY:
            return icalproperty_new_location(text);
        case ICAL_URL_PROPERTY:
            return icalproperty_new_url(text);
        default:
            return icalproperty_new_description(text);
    }
}

// A text property replaced, or removed for an empty text.
void setText(icalcomponent* c, icalproperty_kind kind, const QString& text) {
    removeAll(c, kind);
    if (!text.isEmpty())
        icalcomponent_add_property(c, newTextProperty(kind, utf8(text).constData()));
}

// An event of a new item has that UID alone, whatever other UIDs its copy had.
void setUid(icalcomponent* event, const QString& uid) {
    removeAll(event, ICAL_UID_PROPERTY);
    icalcomponent_add_property(event, icalproperty_new_uid(utf8(uid).constData()));
}

ComponentPtr newCalendar() {
    ComponentPtr calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(productId));
    return calendar;
}

// How the times of one event are written: their kind, the TZID they carry, and the zone in
// which a wall-clock value is placed (the floating zone for dates and floating times).
struct TimeForm {
    IcsTime::Kind kind = IcsTime::Kind::floating;
    QByteArray tzid;
    std::shared_ptr<const IcsZone> zone;
};

// An item file parsed for editing: the event of the item's series and its changed
// occurrences, in a tree that owns them. The edited tree is written over the file's own lines
// (`raw`), `pristine` being the tree before the edit.
struct Tree {
    QByteArray byteOrderMark;  // the file's, written again before its text
    QByteArray raw;
    ComponentPtr pristine;
    ComponentPtr root;
    icalcomponent* calendar = nullptr;  // holds the item's events
    icalcomponent* master = nullptr;
    std::vector<icalcomponent*> overrides;
    std::vector<icalcomponent*> otherMasters;  // of the same UID, which the reader passes over
};

StoreResult<Tree> parseTree(const QByteArray& text) {
    icsitem::initialiseLibical();
    Tree tree;
    const QByteArray body = icsitem::withoutByteOrderMark(text);
    tree.byteOrderMark = text.first(text.size() - body.size());
    // The file's lines as the reader reads them, but for the end of a calendar closed by an
    // END of another name; libical reads them as the reader does.
    tree.raw = icsitem::withoutRedundantEnds(body);
    const QByteArray tagged =
        icsitem::withKnownRuleParts(icsitem::withoutStrayEnds(icsitem::taggedText(tree.raw)));
    const ComponentPtr parsed(icalparser_parse_string(tagged.constData()));
    if (!parsed) return storeError(StoreErrorCode::changedSinceRead);
    // The edit is written over the lines of the components libical read; a file whose
    // components it cannot match with their lines is shown but never edited.
    if (!icsitem::placesExactly(tree.raw, parsed.get()))
        return storeError(StoreErrorCode::unplaceableFile);
    // libical notes what it could not read as X-LIC-ERROR properties; the file's own lines
    // stay where they were.
    icalcomponent_strip_errors(parsed.get());
    // Both trees are copies: libical writes some values it parsed unlike their copies
    // (escapes), and the two must differ only where the edit changed them.
    tree.pristine.reset(icalcomponent_new_clone(parsed.get()));
    tree.root.reset(icalcomponent_new_clone(parsed.get()));
    if (icalcomponent_isa(tree.root.get()) == ICAL_VEVENT_COMPONENT) {
        // A bare event gets the calendar it should have had, for changed occurrences to join.
        ComponentPtr calendar = newCalendar();
        icalcomponent_add_component(calendar.get(), tree.root.release());
        tree.root = std::move(calendar);
    }
    std::vector<icalcomponent*> events;
    std::vector<icalcomponent*> calendars;
    icsitem::collectEvents(tree.root.get(), events, calendars);
    if (events.empty()) return storeError(StoreErrorCode::changedSinceRead);
    const QString uid = icsitem::itemUid(events);
    for (icalcomponent* e : events) {
        if (QString::fromUtf8(icalcomponent_get_uid(e)) != uid) continue;
        if (icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY)) {
            tree.overrides.push_back(e);
        } else if (!tree.master) {
            tree.master = e;
        } else {
            tree.otherMasters.push_back(e);
        }
    }
    // A changed occurrence with two RECURRENCE-IDs is read by its first, but the edit of a
    // series moves each in place and cannot keep which one is first: the file is shown, not
    // edited.
    for (icalcomponent* o : tree.overrides) {
        if (icalcomponent_count_properties(o, ICAL_RECURRENCEID_PROPERTY) > 1)
            return storeError(StoreErrorCode::unplaceableFile);
    }
    icalcomponent* any = tree.master ? tree.master : tree.overrides.front();
    tree.calendar = icalcomponent_get_parent(any);
    if (!tree.calendar) tree.calendar = tree.root.get();
    return tree;
}

// The file with the tree's components written over its lines.
QByteArray textOf(const Tree& tree, icalcomponent* root) {
    const QByteArray merged = icsitem::mergedText(tree.raw, tree.pristine.get(), root);
    return root == tree.root.get() ? tree.byteOrderMark + merged : merged;
}

bool repeats(icalcomponent* event) {
    return event && (icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY) ||
                     icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY));
}

// The edits of one item file.
class Editor {
public:
    // `item` is the file as the reader read it.
    Editor(const ItemEditContext& context, const IcsItem* item)
        : context_(context),
          item_(item),
          floating_(std::make_shared<SystemZone>(context.floatingZone)) {}

    // ---- Times ---------------------------------------------------------------------------

    TimeForm formOf(icalproperty* p) const {
        const icaltimetype t = timeValue(p);
        TimeForm form;
        form.zone = floating_;
        if (t.is_date) {
            form.kind = IcsTime::Kind::date;
        } else if (icaltime_is_utc(t)) {
            form.kind = IcsTime::Kind::utc;
        } else if (icalparameter* tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER)) {
            form.tzid = icalparameter_get_tzid(tzid);
            if (std::shared_ptr<const IcsZone> zone = zoneOf(form.tzid)) {
                form.kind = IcsTime::Kind::zoned;
                form.zone = std::move(zone);
            }
        }
        return form;
    }

    TimeForm startForm(icalcomponent* event) const {
        icalproperty* dtstart = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
        return dtstart ? formOf(dtstart) : calendarForm();
    }

    // New timed values: in the calendar's zone, named by its IANA id.
    TimeForm calendarForm() const {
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

    qint64 instantOf(const TimeForm& form, const icaltimetype& t) const {
        const qint64 wall = wallOfIcal(t);
        return form.kind == IcsTime::Kind::utc ? wall : form.zone->utcOf(wall);
    }
    qint64 instantOf(icalproperty* p) const {
        icaltimetype t = timeValue(p);
        if (icalproperty_isa(p) == ICAL_RDATE_PROPERTY && !t.is_date && seriesIsAllDay()) {
            // As the reader reads it: the written date of a time in an all-day series.
            t = icalOfWall(writtenDayOf(t) * secondsPerDay, true);
            return instantOf(TimeForm{IcsTime::Kind::date, {}, floating_}, t);
        }
        return instantOf(formOf(p), t);
    }
    bool seriesIsAllDay() const {
        return item_ && item_->master && item_->master->start.kind == IcsTime::Kind::date;
    }

    icaltimetype valueIn(const TimeForm& form, qint64 instant) const {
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

    icalproperty* timeProperty(icalproperty_kind kind, const TimeForm& form, qint64 instant) const {
        icalproperty* p = newTimeProperty(kind, valueIn(form, instant));
        if (!form.tzid.isEmpty() && form.kind != IcsTime::Kind::date &&
            form.kind != IcsTime::Kind::utc) {
            icalproperty_add_parameter(p, icalparameter_new_tzid(form.tzid.constData()));
        }
        return p;
    }

    void setTime(icalcomponent* c, icalproperty_kind kind, const TimeForm& form,
                 qint64 instant) const {
        removeAll(c, kind);
        icalcomponent_add_property(c, timeProperty(kind, form, instant));
    }

    // An all-day end that falls inside a day takes that whole day: ends are exclusive dates.
    QDate exclusiveEndDay(qint64 start, qint64 end) const {
        const qint64 endWall = floating_->wallOf(end);
        QDate day = wallDate(endWall);
        if (endWall - wallSeconds(day) > 0) day = day.addDays(1);
        const QDate first = wallDate(floating_->wallOf(start));
        return day > first ? day : first.addDays(1);
    }

    void writeTimes(icalcomponent* c, const StoreTimes& times) {
        const qint64 start = times.start.toSecsSinceEpoch();
        const qint64 end = times.end.toSecsSinceEpoch();
        TimeForm form = startForm(c);
        removeAll(c, ICAL_DTEND_PROPERTY);
        removeAll(c, ICAL_DURATION_PROPERTY);
        if (times.isAllDay) {
            form = TimeForm{IcsTime::Kind::date, {}, floating_};
            setTime(c, ICAL_DTSTART_PROPERTY, form, start);
            removeAll(c, ICAL_DTEND_PROPERTY);
            icalcomponent_add_property(c, icalproperty_new_dtend(icalOfWall(
                                              wallSeconds(exclusiveEndDay(start, end)), true)));
            return;
        }
        if (form.kind == IcsTime::Kind::date) form = calendarForm();
        if (form.kind == IcsTime::Kind::zoned) addZone(form.tzid);
        setTime(c, ICAL_DTSTART_PROPERTY, form, start);
        setTime(c, ICAL_DTEND_PROPERTY, form, end);
    }

    // The values that name occurrences of a series (EXDATE, RDATE, the RECURRENCE-ID of its
    // changed occurrences and, when `rulesKept`, the rules' UNTIL) follow its start from
    // `before` (its wall clock in `beforeForm`) to where an edit put it, so that they keep
    // naming the same occurrences: moved by the same wall-clock distance, or, where the start
    // changed between a date and a time, written in the start's new form for the same days.
    void carry(icalcomponent* master, const std::vector<icalcomponent*>& overrides,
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
        const DayMap days{floorDiv(before, secondsPerDay), floorDiv(after, secondsPerDay),
                          secondsIntoDay(before), secondsIntoDay(after)};
        const Exclusions exclusions = exclusionsOf(master);
        const std::set<qint64> rdateDays = afterForm.kind == IcsTime::Kind::date
                                               ? shownRdateDays(master, exclusions, beforeForm)
                                               : std::set<qint64>{};
        for (icalproperty* p : values) {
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
            if (!icsitem::validParts(t)) continue;
            if (datedExtra) {
                // One an EXDATE took out (a date EXDATE takes out its day in the series' zone,
                // where an extra's midnight here can fall the day before) goes: in whole days
                // the EXDATE names another day, and the extra would come back.
                if (!rdateShown(p, exclusions, beforeForm)) dropProperty(master, p);
                continue;
            }
            const bool datedExclusion = t.is_date && beforeForm.kind != IcsTime::Kind::date &&
                                        icalproperty_isa(p) == ICAL_EXDATE_PROPERTY;
            if (icalproperty_isa(p) != ICAL_RDATE_PROPERTY && !datedExclusion &&
                !namesSlot(instantOf(p))) {
                if (icalproperty_isa(p) == ICAL_EXDATE_PROPERTY) dropProperty(master, p);
                continue;
            }
            const qint64 day = datedExclusion
                                   ? writtenDayOf(t)
                                   : floorDiv(wallIn(beforeForm, instantOf(p)), secondsPerDay);
            // An EXDATE on a day that still shows an occurrence (an extra 00:00 beside an
            // excluded 09:00, a start beside an excluded extra at another time) goes: in whole
            // days it would take out the day.
            if (icalproperty_isa(p) == ICAL_EXDATE_PROPERTY &&
                afterForm.kind == IcsTime::Kind::date &&
                (rdateDays.count(day) > 0 || showsSlotOn(day, beforeForm))) {
                dropProperty(master, p);
                continue;
            }
            // In place, so that the line keeps its place in the file.
            icalproperty_remove_parameter_by_kind(p, ICAL_TZID_PARAMETER);
            icalproperty_remove_parameter_by_kind(p, ICAL_VALUE_PARAMETER);
            setTimeValue(p, valueIn(afterForm, days.instantOn(*this, afterForm, day)));
            if (!afterForm.tzid.isEmpty() && afterForm.kind != IcsTime::Kind::date &&
                afterForm.kind != IcsTime::Kind::utc) {
                icalproperty_add_parameter(p, icalparameter_new_tzid(afterForm.tzid.constData()));
            }
        }
        for (icalproperty* p : rules) {
            icalrecurrencetype rule = icalproperty_get_rrule(p);
            if (icaltime_is_null_time(rule.until)) continue;
            // The day of the last occurrence the UNTIL lets through, at the start's new time.
            const qint64 last = wallIn(beforeForm, lastStartOf(rule.until, beforeForm));
            const qint64 day = floorDiv(last - days.beforeTime, secondsPerDay);
            const qint64 instant = days.instantOn(*this, afterForm, day);
            // A DATE start takes a DATE UNTIL, a floating one a floating UNTIL, others UTC.
            const bool ownForm =
                afterForm.kind == IcsTime::Kind::date || afterForm.kind == IcsTime::Kind::floating;
            rule.until = valueIn(ownForm ? afterForm : utcForm(), instant);
            icalproperty_set_rrule(p, rule);
        }
    }

    // A date UNTIL of a timed series takes in its whole day, so a move by other than whole days
    // would carry the day's late occurrences past it (or let others in): such an UNTIL becomes
    // the time of its last occurrence, moved. Returns the rules left for `shift`.
    std::vector<icalproperty*> timedUntils(const std::vector<icalproperty*>& rules,
                                           const TimeForm& beforeForm, const TimeForm& afterForm,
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

    // What the series' EXDATEs take out: a time one its instant, a date one its day in the
    // series' zone.
    struct Exclusions {
        std::set<qint64> instants;
        std::set<qint64> days;
    };
    Exclusions exclusionsOf(icalcomponent* master) const {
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

    // Whether no EXDATE takes out the RDATE `p` of a series in `form` (its timed form).
    bool rdateShown(icalproperty* p, const Exclusions& out, const TimeForm& form) const {
        const qint64 instant = instantOf(p);
        return out.instants.count(instant) == 0 &&
               out.days.count(floorDiv(wallIn(form, instant), secondsPerDay)) == 0;
    }

    // The days, in `form` (the series' timed form), of the series' RDATEs that `exclusions`
    // (the series' own) leave shown.
    std::set<qint64> shownRdateDays(icalcomponent* master, const Exclusions& exclusions,
                                    const TimeForm& form) const {
        std::set<qint64> out;
        for (icalproperty* p : propertiesOf(master, ICAL_RDATE_PROPERTY)) {
            const icaltimetype t = timeValue(p);
            if (!icsitem::validParts(t) || !rdateShown(p, exclusions, form)) continue;
            // A date is shown on its own day whatever the series' zone.
            out.insert(
                floorDiv(t.is_date ? wallOfIcal(t) : wallIn(form, instantOf(p)), secondsPerDay));
        }
        return out;
    }

    // The series' event alone (no changed occurrence) without its lengths, so that a read
    // gives only the occurrences that start in its window: those of a series longer than its
    // step that overlap the window could pass the read's cap first.
    IcsItem startsOfSeries() const {
        IcsItem series;
        series.master = item_->master;
        series.master->end.reset();
        series.master->duration = icsitem::Duration{};
        for (icsitem::RDate& rdate : series.master->rdates) {
            rdate.end.reset();
            rdate.duration = icsitem::Duration{};
        }
        return series;
    }

    // Whether the series' rules or start give it an occurrence on `day` (a day of `form`, the
    // series' timed form) that no EXDATE takes out, changed alone or not. False when the series
    // is not known.
    bool showsSlotOn(qint64 day, const TimeForm& form) const {
        if (!item_ || !item_->master) return false;
        // The extra dates are counted apart: a date one is shown on its own written day.
        if (!ruleSlots_) {
            ruleSlots_ = startsOfSeries();
            ruleSlots_->master->rdates.clear();
        }
        const IcsItem& series = *ruleSlots_;
        const qint64 from = instantOf(form, icalOfWall(day * secondsPerDay, false));
        const qint64 to = instantOf(form, icalOfWall((day + 1) * secondsPerDay, false));
        bool found = false;
        forEachOccurrence(
            series, from * 1000, to * 1000, *floating_,
            [&](const IcsOccurrence& o) {
                found = found || floorDiv(wallIn(form, o.start), secondsPerDay) == day;
            },
            64);
        return found;
    }

    // Whether the series as read has an occurrence at `instant`, left out by an EXDATE or
    // not; true when the series is not known.
    bool namesSlot(qint64 instant) const {
        if (!item_ || !item_->master) return true;
        if (!slots_) {
            slots_ = startsOfSeries();
            slots_->master->exdates.clear();
        }
        const IcsItem& series = *slots_;
        bool found = false;
        forEachOccurrence(
            series, instant * 1000, instant * 1000 + 1000, *floating_,
            [&](const IcsOccurrence& o) { found = found || o.start == instant; }, 64);
        return found;
    }

    // Whether the reader shows the series' start, which an EXDATE can leave out; true when the
    // series is not known.
    bool showsStart() const {
        if (!item_ || !item_->master) return true;
        IcsItem series;
        series.master = item_->master;
        const std::optional<IcsOccurrence> first = firstOccurrence(series, *floating_);
        if (!first) return true;
        bool found = false;
        forEachOccurrence(
            series, first->start * 1000, first->start * 1000 + 1000, *floating_,
            [&](const IcsOccurrence& o) { found = found || o.start == first->start; }, 64);
        return found;
    }

    // How the days of a series map when its start changes between a date and a time: the
    // start's day and time of day before and after.
    struct DayMap {
        qint64 beforeDay;
        qint64 afterDay;
        qint64 beforeTime;
        qint64 afterTime;

        // The instant of the occurrence that was on `day`, in the start's new form.
        qint64 instantOn(const Editor& editor, const TimeForm& form, qint64 day) const {
            const bool isDate = form.kind == IcsTime::Kind::date;
            const qint64 wall =
                (day + afterDay - beforeDay) * secondsPerDay + (isDate ? 0 : afterTime);
            return editor.instantOf(form, icalOfWall(wall, isDate));
        }
    };

    static TimeForm utcForm() {
        TimeForm form;
        form.kind = IcsTime::Kind::utc;
        return form;
    }

    // Moves occurrence values and UNTILs by a wall-clock distance, each in its own form. A
    // date among the values of a series that starts at `startWall` (a time) moves by whole days
    // alone: one that names an occurrence (an RDATE, a RECURRENCE-ID) becomes the floating time
    // it moves to, as the reader placed it (at the date's midnight), and an EXDATE or UNTIL,
    // which take in the whole day, moves by the days the start's time of day crosses.
    static void shift(const std::vector<icalproperty*>& values,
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
                value.time = named(value.time, p)
                                 ? icalOfWall(wallOfIcal(value.time) + delta, false)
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

    // ---- Fields and rules ----------------------------------------------------------------

    // The edit of one occurrence of a series, which has no rules of its own.
    void applyToOccurrence(icalcomponent* c, const StoreEventEdit& edit) {
        StoreEventEdit one = edit;
        one.rules.reset();
        apply(c, one);
    }

    void apply(icalcomponent* c, const StoreEventEdit& edit) {
        if (edit.title) setText(c, ICAL_SUMMARY_PROPERTY, *edit.title);
        if (edit.times) writeTimes(c, *edit.times);
        if (edit.location) {
            setText(c, ICAL_LOCATION_PROPERTY, *edit.location);
            if (edit.removesGeoLocation) removeAll(c, ICAL_GEO_PROPERTY);
        }
        if (edit.url) setText(c, ICAL_URL_PROPERTY, *edit.url);
        if (edit.notes) setText(c, ICAL_DESCRIPTION_PROPERTY, *edit.notes);
        if (edit.rules) setRules(c, *edit.rules);
        stamp(c);
    }

    void setRules(icalcomponent* c, const std::vector<StoreRecurrenceRule>& rules) {
        removeAll(c, ICAL_RRULE_PROPERTY);
        if (rules.empty()) {
            removeAll(c, ICAL_RDATE_PROPERTY);
            removeAll(c, ICAL_EXDATE_PROPERTY);
            return;
        }
        const TimeForm form = startForm(c);
        const UntilForm until = form.kind == IcsTime::Kind::date       ? UntilForm::date
                                : form.kind == IcsTime::Kind::floating ? UntilForm::floating
                                                                       : UntilForm::utc;
        for (const StoreRecurrenceRule& rule : rules) {
            icalcomponent_add_property(c,
                                       icalproperty_new_rrule(icalRule(rule, until, *floating_)));
        }
    }

    void stamp(icalcomponent* c) const {
        icaltimetype now = icalOfWall(context_.now.toSecsSinceEpoch(), false);
        now = icaltime_set_timezone(&now, icaltimezone_get_utc_timezone());
        removeAll(c, ICAL_DTSTAMP_PROPERTY);
        icalcomponent_add_property(c, icalproperty_new_dtstamp(now));
        removeAll(c, ICAL_LASTMODIFIED_PROPERTY);
        icalcomponent_add_property(c, icalproperty_new_lastmodified(now));
        // A SEQUENCE already at the largest a file can hold stays there.
        const int sequence = icalcomponent_get_sequence(c);
        icalcomponent_set_sequence(c, sequence < 0 ? 1 : sequence + (sequence < INT_MAX));
    }

    // ---- Series --------------------------------------------------------------------------

    // How a rule counts up to `instant`, as the reader counts: the series' start is always
    // the first occurrence, whether or not the rule makes it, and counts towards COUNT.
    struct Counted {
        int before = 0;      // occurrences before `instant`
        bool makes = false;  // the rule makes `instant` itself, within its count
    };
    Counted counted(icalrecurrencetype rule, icalcomponent* master, qint64 instant) const {
        icalproperty* dtstart = icalcomponent_get_first_property(master, ICAL_DTSTART_PROPERTY);
        const TimeForm form = formOf(dtstart);
        const icaltimetype start = timeValue(dtstart);
        const qint64 startWall = wallOfIcal(start);
        rule.until = icaltime_null_time();
        icsitem::sortSteppedLists(rule);
        // Stepped as the reader steps it: the common rules without libical, whose calendar
        // is the Julian one before 1582.
        std::optional<icsitem::SimpleRuleSteps> simple =
            icsitem::SimpleRuleSteps::of(rule, startWall);
        std::unique_ptr<icalrecur_iterator, void (*)(icalrecur_iterator*)> iterator(
            simple ? nullptr
                   : icalrecur_iterator_new(rule, icalOfWall(startWall, start.is_date != 0)),
            icalrecur_iterator_free);
        const auto nextWall = [&]() -> std::optional<qint64> {
            if (simple) return simple->next();
            const icaltimetype next = icalrecur_iterator_next(iterator.get());
            if (icaltime_is_null_time(next) || !icsitem::validParts(next)) return std::nullopt;
            return wallOfIcal(next);
        };
        Counted out{1, false};
        if (!simple && !iterator) return out;
        for (int step = 0; step < maxRuleSteps; ++step) {
            const std::optional<qint64> next = nextWall();
            if (!next) break;
            if (step == 0 && *next == startWall) continue;  // the start itself
            if (rule.count > 0 && out.before >= rule.count) break;
            const qint64 at = instantOf(form, icalOfWall(*next, start.is_date != 0));
            if (at > instant - 1) {
                out.makes = at < instant + 1;
                break;
            }
            ++out.before;
        }
        return out;
    }

    // The last start an UNTIL lets through, as the reader reads it: a floating or date UNTIL
    // in the zone of the series' start.
    static qint64 lastStartOf(const icaltimetype& until, const TimeForm& form) {
        const IcsZone* zone = form.kind == IcsTime::Kind::utc ? nullptr : form.zone.get();
        if (until.is_date) {
            const QDate next = QDate(until.year, until.month, until.day).addDays(1);
            return icsitem::instantOfWall(wallSeconds(next), zone) - 1;
        }
        const qint64 wall = wallOfIcal(until);
        return icaltime_is_utc(until) ? wall : icsitem::instantOfWall(wall, zone);
    }

    // The series' rules end before the occurrence at `instant`: a counted rule keeps the
    // occurrences before it, any other ends the second before (the day before, for dates).
    void endBefore(icalcomponent* master, qint64 instant) const {
        const TimeForm form = startForm(master);
        for (icalproperty* p : propertiesOf(master, ICAL_RRULE_PROPERTY)) {
            icalrecurrencetype rule = icalproperty_get_rrule(p);
            if (rule.count > 0) {
                rule.count = std::max(1, counted(rule, master, instant).before);
            } else {
                TimeForm untilForm = form;
                if (form.kind == IcsTime::Kind::zoned) untilForm.kind = IcsTime::Kind::utc;
                icaltimetype until =
                    form.kind == IcsTime::Kind::date
                        ? icalOfWall(wallSeconds(wallDate(floating_->wallOf(instant)).addDays(-1)),
                                     true)
                        : valueIn(untilForm, instant - 1);
                if (icaltime_is_null_time(rule.until) ||
                    lastStartOf(until, form) < lastStartOf(rule.until, form)) {
                    rule.until = until;
                }
            }
            icalproperty_set_rrule(p, rule);
        }
        for (const icalproperty_kind kind : {ICAL_EXDATE_PROPERTY, ICAL_RDATE_PROPERTY}) {
            for (icalproperty* p : propertiesOf(master, kind)) {
                if (instantOf(p) >= instant) dropProperty(master, p);
            }
        }
    }

    // The changed occurrence the reader takes for an occurrence: of several for its instant,
    // however their RECURRENCE-IDs are written, the first of the highest SEQUENCE.
    icalcomponent* override(Tree& tree, qint64 occurrence) const {
        icalcomponent* found = nullptr;
        for (icalcomponent* o : tree.overrides) {
            icalproperty* id = icalcomponent_get_first_property(o, ICAL_RECURRENCEID_PROPERTY);
            if (std::llabs(instantOf(id) - occurrence) >= 1) continue;
            if (!found || icalcomponent_get_sequence(o) > icalcomponent_get_sequence(found)) {
                found = o;
            }
        }
        return found;
    }

    // A changed occurrence made from the series: its own times, no rules of its own.
    icalcomponent* makeOverride(Tree& tree, const StoreEvent& occurrence) const {
        icalcomponent* o = icalcomponent_new_clone(tree.master);
        for (const icalproperty_kind kind : {ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY,
                                             ICAL_EXDATE_PROPERTY, ICAL_EXRULE_PROPERTY}) {
            removeAll(o, kind);
        }
        const TimeForm form = startForm(tree.master);
        setTime(o, ICAL_RECURRENCEID_PROPERTY, form, occurrence.occurrenceDate.toSecsSinceEpoch());
        setOccurrenceTimes(o, form, occurrence);
        icalcomponent_add_component(tree.calendar, o);
        tree.overrides.push_back(o);
        return o;
    }

    // The occurrence's own start and end on an event made from its series, in the series'
    // form (whole days for dates).
    void setOccurrenceTimes(icalcomponent* c, const TimeForm& form,
                            const StoreEvent& occurrence) const {
        setTimes(c, form, occurrence.start.toSecsSinceEpoch(), occurrence.end.toSecsSinceEpoch());
    }

    void setTimes(icalcomponent* c, const TimeForm& form, qint64 start, qint64 end) const {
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
            icalcomponent_add_property(
                c, icalproperty_new_dtend(icalOfWall(wallSeconds(endDay), true)));
        }
    }

    // A day's end inside a later day (a DURATION of hours) is no date: the DURATION the reader
    // reads it from, whole days on the wall clock and the rest exactly. None for whole days.
    icalproperty* dayLength(qint64 start, qint64 end) const {
        const qint64 startWall = floating_->wallOf(start);
        const qint64 days = floorDiv(floating_->wallOf(end) - startWall, secondsPerDay);
        if (end <= start || days < 0 || days > INT_MAX) return nullptr;
        const qint64 rest =
            end - icsitem::instantOfWall(startWall + days * secondsPerDay, floating_.get());
        if (rest <= 0 || rest >= secondsPerDay) return nullptr;
        icaldurationtype d = icaldurationtype_null_duration();
        d.days = unsigned(days);
        d.hours = unsigned(rest / 3600);
        d.minutes = unsigned(rest / 60 % 60);
        d.seconds = unsigned(rest % 60);
        return icalproperty_new_duration(d);
    }

    // The end of the series' occurrence that starts at `start`: the series' own length, on
    // the wall clock of its start.
    qint64 slotEnd(icalcomponent* master, qint64 start) const {
        icalproperty* dtstart = icalcomponent_get_first_property(master, ICAL_DTSTART_PROPERTY);
        const TimeForm form = formOf(dtstart);
        const bool isDate = form.kind == IcsTime::Kind::date;
        qint64 length = isDate ? secondsPerDay : 0;
        if (icalproperty* dtend = icalcomponent_get_first_property(master, ICAL_DTEND_PROPERTY)) {
            const TimeForm endForm = formOf(dtend);
            if (!isDate && (endForm.kind != form.kind || endForm.tzid != form.tzid)) {
                return start + std::max<qint64>(0, instantOf(dtend) - instantOf(dtstart));
            }
            length = wallOfIcal(timeValue(dtend)) - wallOfIcal(timeValue(dtstart));
            // Dates last the whole days DTEND gives, as the reader counts them.
            if (isDate)
                length = floorDiv(std::max<qint64>(0, length), secondsPerDay) * secondsPerDay;
        } else if (icalproperty* d =
                       icalcomponent_get_first_property(master, ICAL_DURATION_PROPERTY)) {
            length = icaldurationtype_as_int(icalproperty_get_duration(d));
        }
        const qint64 endWall = wallIn(form, start) + std::max<qint64>(0, length);
        return instantOf(form, icalOfWall(endWall, isDate));
    }

    // Whether new timed times for an occurrence put it at another time of day than it has,
    // as the series' start would read them.
    bool movesTimeOfDay(icalcomponent* master, const StoreEvent& occurrence,
                        const StoreTimes& times) const {
        if (times.isAllDay || occurrence.isAllDay) return false;
        const TimeForm form = startForm(master);
        const auto timeOfDay = [&](const QDateTime& t) {
            return secondsIntoDay(wallIn(form, t.toSecsSinceEpoch()));
        };
        return timeOfDay(occurrence.start) != timeOfDay(times.start);
    }

    // The wall-clock time of an instant in a form.
    qint64 wallIn(const TimeForm& form, qint64 instant) const {
        return wallOfIcal(valueIn(form, instant));
    }

    // Where a series carried on from the occurrence whose slot is `instant` starts: that slot,
    // or for a changed occurrence whose RECURRENCE-ID names no slot of the series, the
    // series' next slot (as the reader expands it), none when it has no later one. A new series
    // from an off slot would move every later occurrence to its time of day.
    std::optional<qint64> carriedOnFrom(const StoreEvent& occurrence, qint64 instant) const {
        if (!occurrence.isDetached || !item_ || !item_->master) return instant;
        IcsItem series;
        series.master = item_->master;
        std::optional<qint64> next;
        // A few occurrences that began before the slot may still overlap it.
        constexpr int overlapping = 64;
        constexpr qint64 lastWritable = 32503680000;  // 3000-01-01
        const bool whole = forEachOccurrence(
            series, instant * 1000, lastWritable * 1000, *floating_,
            [&](const IcsOccurrence& o) {
                if (!next && o.start >= instant) next = o.start;
            },
            overlapping);
        if (next || whole) return next;
        return instant;  // not known: from the slot itself, as before
    }

    qint64 seriesStart(icalcomponent* master) const {
        return instantOf(icalcomponent_get_first_property(master, ICAL_DTSTART_PROPERTY));
    }

    // The wall-clock start of an event, for the distance a save moves it.
    qint64 startWall(icalcomponent* c) const {
        return wallOfIcal(timeValue(icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY)));
    }

    void forgetZones() { tzidsToAdd_.clear(); }

    void addZone(const QByteArray& tzid) {
        if (!tzidsToAdd_.contains(tzid)) tzidsToAdd_.append(tzid);
    }

    // Every TZID the edit wrote gets a VTIMEZONE in the calendar, when the file has none.
    void addZones(icalcomponent* calendar) const {
        for (const QByteArray& tzid : tzidsToAdd_) {
            bool present = false;
            for (icalcomponent* z =
                     icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT);
                 z; z = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
                icalproperty* id = icalcomponent_get_first_property(z, ICAL_TZID_PROPERTY);
                present = present || (id && tzid == icalproperty_get_tzid(id));
            }
            if (present) continue;
            icaltimezone* builtin = icaltimezone_get_builtin_timezone(tzid.constData());
            icalcomponent* source = builtin ? icaltimezone_get_component(builtin) : nullptr;
            if (!source) continue;
            icalcomponent* zone = icalcomponent_new_clone(source);
            // Named as the events name it (libical prefixes its own names).
            removeAll(zone, ICAL_TZID_PROPERTY);
            icalcomponent_add_property(zone, icalproperty_new_tzid(tzid.constData()));
            icalcomponent_add_component(calendar, zone);
        }
    }

private:
    // The zone a TZID names, as the reader found it: the system's, or else one the file's own
    // VTIMEZONEs gave it.
    std::shared_ptr<const IcsZone> zoneOf(const QByteArray& tzid) const {
        const QString name = QString::fromUtf8(tzid);
        if (std::shared_ptr<const IcsZone> zone = context_.zones.find(name)) return zone;
        if (!item_) return nullptr;
        for (const auto& [id, zone] : item_->fileZones) {
            if (id == name) return zone;
        }
        return nullptr;
    }

    const ItemEditContext& context_;
    const IcsItem* item_;
    std::shared_ptr<const IcsZone> floating_;
    // The series' starts as `namesSlot` and `showsSlotOn` read them, made once: each value an
    // edit checks reads them again, and a rule in another calendar scale, which walks from its
    // start, then walks once for all of them instead of once for each.
    mutable std::optional<IcsItem> slots_;
    mutable std::optional<IcsItem> ruleSlots_;
    QList<QByteArray> tzidsToAdd_;
};

std::optional<StoreError> timesProblem(const StoreTimes& times) {
    const auto inRange = [](const QDateTime& t) {
        return t.isValid() && t.date().year() >= 2 && t.date().year() <= 9998;
    };
    if (!inRange(times.start) || !inRange(times.end) || times.end < times.start) {
        return storeError(StoreErrorCode::invalidTimes);
    }
    return std::nullopt;
}

// libical holds no time after the year 3000 (it writes zeros): an occurrence read beyond it
// (a RECURRENCE-ID far off, say) is not edited.
std::optional<StoreError> occurrenceProblem(const StoreEvent& occurrence) {
    const auto writable = [](const QDateTime& t) {
        return t.isValid() && t.toUTC().date().year() < 3000;
    };
    if (!writable(occurrence.occurrenceDate) || !writable(occurrence.start)) {
        return storeError(StoreErrorCode::invalidTimes);
    }
    return std::nullopt;
}

std::optional<StoreError> editProblem(const StoreEventEdit& edit) {
    if (edit.times) {
        if (std::optional<StoreError> problem = timesProblem(*edit.times)) return problem;
    }
    if (edit.rules) {
        for (const StoreRecurrenceRule& rule : *edit.rules) {
            if (std::optional<StoreError> problem = ruleProblem(rule)) return problem;
        }
    }
    return std::nullopt;
}

// The calendar of a new item split off from the tree: the item's calendar (or a new one, for
// events libical read outside any) with every zone the file defines, in the file's order, as
// the reader finds them wherever they stand.
ComponentPtr splitCalendar(const Tree& tree) {
    const bool own = icalcomponent_isa(tree.calendar) == ICAL_VCALENDAR_COMPONENT;
    ComponentPtr calendar(own ? icalcomponent_new_clone(tree.calendar) : newCalendar().release());
    while (icalcomponent* c =
               icalcomponent_get_first_component(calendar.get(), ICAL_ANY_COMPONENT)) {
        icalcomponent_remove_component(calendar.get(), c);
        icalcomponent_free(c);
    }
    std::vector<icalcomponent*> events;
    std::vector<icalcomponent*> calendars;
    icsitem::collectEvents(tree.root.get(), events, calendars);
    for (icalcomponent* from : calendars) {
        for (icalcomponent* z = icalcomponent_get_first_component(from, ICAL_VTIMEZONE_COMPONENT);
             z; z = icalcomponent_get_next_component(from, ICAL_VTIMEZONE_COMPONENT)) {
            icalcomponent_add_component(calendar.get(), icalcomponent_new_clone(z));
        }
    }
    return calendar;
}

// A rule that takes a day from its series' start (a weekly rule its weekday, a monthly one its
// month day, a yearly one its month and day) with that day written in, when a start on
// `wall` would give it another: a series carried on from another rule's occurrence keeps the
// days of every rule.
void keepDaysOfStart(icalrecurrencetype& rule, qint64 startWall, qint64 wall) {
    using icsitem::emptyList;
    const QDate was = wallDate(startWall);
    const QDate now = wallDate(wall);
    const auto set = [](short* list, int value) {
        list[0] = short(value);
        list[1] = ICAL_RECURRENCE_ARRAY_MAX;
    };
    const bool noDays = emptyList(rule.by_day) && emptyList(rule.by_month_day) &&
                        emptyList(rule.by_year_day) && emptyList(rule.by_week_no);
    if (rule.freq == ICAL_WEEKLY_RECURRENCE && emptyList(rule.by_day) &&
        was.dayOfWeek() != now.dayOfWeek()) {
        set(rule.by_day, was.dayOfWeek() % 7 + 1);  // libical counts from Sunday, as 1
    } else if (rule.freq == ICAL_MONTHLY_RECURRENCE && noDays && was.day() != now.day()) {
        set(rule.by_month_day, was.day());
    } else if (rule.freq == ICAL_YEARLY_RECURRENCE && noDays &&
               (was.day() != now.day() || was.month() != now.month())) {
        set(rule.by_month_day, was.day());
        if (emptyList(rule.by_month)) set(rule.by_month, was.month());
    }
}

// A daily or longer rule that takes its time of day from its series' start, with that time
// written in, when a start at `wall` would give it another: a series carried on from another
// rule's occurrence (BYHOUR=9,17 beside a rule at the start's 09:00, carried on from 17:00)
// keeps the times of every rule.
void keepTimeOfStart(icalrecurrencetype& rule, qint64 startWall, qint64 wall) {
    using icsitem::emptyList;
    if (!icsitem::dailyOrLonger(rule.freq)) return;
    const WallParts was = wallParts(startWall);
    const WallParts now = wallParts(wall);
    // Only the parts the rule takes from the start and the new start would change.
    const auto keep = [](short* list, int from, int to) {
        if (!emptyList(list) || from == to) return;
        list[0] = short(from);
        list[1] = ICAL_RECURRENCE_ARRAY_MAX;
    };
    keep(rule.by_hour, was.hour, now.hour);
    keep(rule.by_minute, was.minute, now.minute);
    keep(rule.by_second, was.second, now.second);
}

// Whether a rule of the series names its own hours, minutes or seconds (BYHOUR=9,17): those
// stay where they are when the series' start moves to another time of day.
bool rulesNameTimes(icalcomponent* master) {
    using icsitem::emptyList;
    for (icalproperty* p : propertiesOf(master, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(p);
        if (!emptyList(rule.by_hour) || !emptyList(rule.by_minute) || !emptyList(rule.by_second))
            return true;
    }
    return false;
}

// The rest of a series from the occurrence at `at` on, as a new item: the series' event from
// `start` (that slot, or the series' next) with its own times, its rules keeping their days
// and counted ones what is left of their count, the EXDATEs, RDATEs and changed occurrences
// from there on (taken out of the old item), `picked` among them (of the changed occurrences
// of the slot at `at`, the one the reader takes; the others go).
ComponentPtr splitOff(Tree& tree, Editor& editor, const QString& uid, qint64 at, qint64 start,
                      icalcomponent* picked = nullptr) {
    ComponentPtr calendar = splitCalendar(tree);
    icalcomponent* master = icalcomponent_new_clone(tree.master);
    const TimeForm form = editor.startForm(tree.master);
    if (icalcomponent_get_first_property(master, ICAL_DURATION_PROPERTY) &&
        !icalcomponent_get_first_property(master, ICAL_DTEND_PROPERTY)) {
        editor.setTime(master, ICAL_DTSTART_PROPERTY, form, start);  // the length stays
    } else {
        editor.setTimes(master, form, start, editor.slotEnd(tree.master, start));
    }
    setUid(master, uid);
    const qint64 oldStartWall = editor.startWall(tree.master);
    const qint64 newStartWall = editor.startWall(master);
    for (icalproperty* p : propertiesOf(master, ICAL_RRULE_PROPERTY)) {
        icalrecurrencetype rule = icalproperty_get_rrule(p);
        keepDaysOfStart(rule, oldStartWall, newStartWall);
        if (form.kind != IcsTime::Kind::date) keepTimeOfStart(rule, oldStartWall, newStartWall);
        icalproperty_set_rrule(p, rule);
        // Read again: the value just replaced owned the rule's RSCALE text.
        rule = icalproperty_get_rrule(p);
        if (rule.count > 0) {
            // The new start counts towards COUNT even where the rule does not make it.
            const Editor::Counted c = editor.counted(rule, tree.master, start);
            rule.count = std::max(1, rule.count - c.before + (c.makes ? 0 : 1));
            icalproperty_set_rrule(p, rule);
        }
    }
    for (const icalproperty_kind kind : {ICAL_EXDATE_PROPERTY, ICAL_RDATE_PROPERTY}) {
        for (icalproperty* p : propertiesOf(master, kind)) {
            if (editor.instantOf(p) < at) dropProperty(master, p);
        }
    }
    icalcomponent_add_component(calendar.get(), master);
    std::vector<icalcomponent*> kept;
    for (icalcomponent* o : tree.overrides) {
        icalproperty* id = icalcomponent_get_first_property(o, ICAL_RECURRENCEID_PROPERTY);
        if (editor.instantOf(id) < at) {
            kept.push_back(o);
            continue;
        }
        icalcomponent_remove_component(icalcomponent_get_parent(o), o);
        if (o != picked && std::llabs(editor.instantOf(id) - at) < 1) {
            icalcomponent_free(o);  // a copy no reader takes of the occurrence split at
            continue;
        }
        setUid(o, uid);
        icalcomponent_add_component(calendar.get(), o);
    }
    tree.overrides = std::move(kept);
    editor.endBefore(tree.master, at);
    editor.stamp(tree.master);
    return calendar;
}

// How far ahead a split or a switch is checked, and the most occurrences read an item.
constexpr qint64 checkedAhead = 3 * 366 * secondsPerDay;
constexpr int checkedOccurrences = 2000;

// The longest of the series' rules' periods (its interval in its own unit), after which each
// rule has shown its days from a given start; at most a few centuries.
qint64 longestRulePeriod(icalcomponent* master) {
    constexpr qint64 most = 400 * 366 * secondsPerDay;
    qint64 longest = 0;
    for (icalproperty* p : propertiesOf(master, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(p);
        qint64 unit = 0;
        switch (rule.freq) {
            case ICAL_SECONDLY_RECURRENCE:
                unit = 1;
                break;
            case ICAL_MINUTELY_RECURRENCE:
                unit = 60;
                break;
            case ICAL_HOURLY_RECURRENCE:
                unit = 3600;
                break;
            case ICAL_DAILY_RECURRENCE:
                unit = secondsPerDay;
                break;
            case ICAL_WEEKLY_RECURRENCE:
                unit = 7 * secondsPerDay;
                break;
            case ICAL_MONTHLY_RECURRENCE:
                unit = 31 * secondsPerDay;
                break;
            case ICAL_YEARLY_RECURRENCE:
                unit = 366 * secondsPerDay;
                break;
            default:
                break;
        }
        longest = std::max(longest, std::min(most, unit * std::max<qint64>(1, rule.interval)));
    }
    return longest;
}

// How far from `at` a split or a switch is checked: some years, and past two periods of the
// longest rule (a rule every 2,101 days carried on from another rule's day shows its new days
// only years later).
qint64 checkedEnd(qint64 at, qint64 period) {
    return at + std::max(checkedAhead, 2 * period + 2 * secondsPerDay);
}

// Reads the occurrences of `items` between `from` and `to` as the reader does, and returns up to
// which start they are all known: a read cut at its cap knows them only up to its last.
qint64 readAhead(const std::vector<const IcsItem*>& items, qint64 from, qint64 to,
                 const SystemZone& floating,
                 const std::function<void(const IcsOccurrence&)>& each) {
    qint64 known = std::numeric_limits<qint64>::max();
    for (const IcsItem* item : items) {
        qint64 last = std::numeric_limits<qint64>::min();
        const bool whole = forEachOccurrence(
            *item, from * 1000, to * 1000, floating,
            [&](const IcsOccurrence& o) {
                each(o);
                last = std::max(last, o.start);
            },
            checkedOccurrences);
        if (!whole) known = std::min(known, last);
    }
    return known;
}

// The items of `texts` as the reader reads them; none when one does not read.
std::optional<std::vector<std::shared_ptr<const IcsItem>>> readItems(
    const ItemEditContext& context, const std::vector<QByteArray>& texts) {
    std::vector<std::shared_ptr<const IcsItem>> out;
    for (const QByteArray& text : texts) {
        ParsedItem item = parseIcsItem(text, context.zones, {});
        if (!item.item) return std::nullopt;
        out.push_back(std::move(item.item));
    }
    return out;
}

std::vector<const IcsItem*> pointers(const std::vector<std::shared_ptr<const IcsItem>>& items) {
    std::vector<const IcsItem*> out;
    for (const auto& item : items) out.push_back(item.get());
    return out;
}

// Whether the items `texts` (a series split in two) have between them the occurrences `before`
// had from `at` on, as the reader reads them, for some years ahead and a whole period of each
// rule (`period`, the longest). A split must move no occurrence the user did not touch, so one
// whose read was cut before a period of every rule is refused.
bool keepsOccurrences(const ItemEditContext& context, const IcsItem& before,
                      const std::vector<QByteArray>& texts, qint64 at, qint64 period) {
    const SystemZone floating(context.floatingZone);
    const std::optional<std::vector<std::shared_ptr<const IcsItem>>> after =
        readItems(context, texts);
    if (!after) return false;
    using Times = std::tuple<qint64, qint64, bool>;
    std::multiset<Times> was;
    std::multiset<Times> now;
    const auto into = [](std::multiset<Times>& set) {
        return [&set](const IcsOccurrence& o) { set.emplace(o.start, o.end, o.isAllDay); };
    };
    const qint64 end = checkedEnd(at, period);
    const qint64 known = std::min(readAhead({&before}, at, end, floating, into(was)),
                                  readAhead(pointers(*after), at, end, floating, into(now)));
    if (known < at + period) return false;
    for (std::multiset<Times>* set : {&was, &now}) {
        std::erase_if(*set, [known](const Times& t) { return std::get<0>(t) >= known; });
    }
    return was == now;
}

// The edit a series takes from an occurrence the user had changed alone (moved to another
// day, made longer): the series takes the new time of day on its slot's own day, moved by the
// days the edit moved the occurrence, so that the others keep their days, and keeps its own
// length, changed by as much as the edit changed the occurrence's. The picked occurrence takes
// the edit as it is.
StoreEventEdit seriesEditFrom(const StoreEventEdit& edit, const StoreEvent& occurrence,
                              qint64 slotStart, qint64 slotEnd, const QTimeZone& zone) {
    StoreEventEdit out = edit;
    if (!edit.times || !occurrence.isDetached) return out;
    const QDateTime start = edit.times->start.toTimeZone(zone);
    const qint64 days = occurrence.start.toTimeZone(zone).date().daysTo(start.date());
    const QDate slotDay = QDateTime::fromSecsSinceEpoch(slotStart, zone).date();
    const qint64 stretch = start.secsTo(edit.times->end) - occurrence.start.secsTo(occurrence.end);
    out.times->start = QDateTime(slotDay.addDays(days), start.time(), zone);
    out.times->end = out.times->start.addSecs(std::max<qint64>(0, slotEnd - slotStart + stretch));
    return out;
}

// Whether the edit makes a series all-day or timed, its rules left as they are.
bool switchesAllDay(const StoreEventEdit& edit, const StoreEvent& occurrence) {
    return edit.times && !edit.rules && edit.times->isAllDay != occurrence.isAllDay;
}

// Whether `after` (the rest of a split series switched between all-day and timed) has its
// occurrences on the days `before` (the same rest unswitched) had them, moved by as many days
// as the edit moved the occurrence at `at` from `was` to `now`, for some years ahead. A rule whose
// days follow its start (an interval, a weekday) would take other days from a start the rules do
// not make itself: refused rather than moved.
bool keepsDays(const ItemEditContext& context, const QByteArray& before, const QByteArray& after,
               qint64 at, const QDateTime& from, const QDateTime& to, qint64 period) {
    const SystemZone floating(context.floatingZone);
    const auto dayOf = [&](qint64 instant) {
        return floorDiv(floating.wallOf(instant), secondsPerDay);
    };
    const qint64 dayDelta = dayOf(to.toSecsSinceEpoch()) - dayOf(from.toSecsSinceEpoch());
    const qint64 begin = at - 2 * secondsPerDay;
    const qint64 end = checkedEnd(at, period);
    const std::optional<std::vector<std::shared_ptr<const IcsItem>>> items =
        readItems(context, {before, after});
    if (!items) return false;
    std::set<qint64> moved;
    std::set<qint64> now;
    const auto into = [&](std::set<qint64>& set, qint64 by) {
        return [&set, by, &dayOf](const IcsOccurrence& o) { set.insert(dayOf(o.start) + by); };
    };
    const qint64 unknown = std::numeric_limits<qint64>::max();
    if (readAhead({items->front().get()}, begin, end, floating, into(moved, dayDelta)) != unknown ||
        readAhead({items->back().get()}, begin, end, floating, into(now, 0)) != unknown) {
        return false;
    }
    // The window's ends cut timed and all-day occurrences of one day apart.
    const qint64 first = dayOf(at) + dayDelta;
    const qint64 last = dayOf(end) - 2;
    for (std::set<qint64>* set : {&moved, &now}) {
        std::erase_if(*set, [&](qint64 day) { return day < first || day > last; });
    }
    return moved == now;
}

// Takes the changed occurrences of the occurrence at `at` out of the tree.
void removeOverrides(Tree& tree, const Editor& editor, qint64 at) {
    while (icalcomponent* o = editor.override(tree, at)) {
        icalcomponent_remove_component(icalcomponent_get_parent(o), o);
        tree.overrides.erase(std::find(tree.overrides.begin(), tree.overrides.end(), o));
        icalcomponent_free(o);
    }
}

// Whether a component holds anything but calendars and their zones.
bool holdsMore(icalcomponent* c) {
    for (icalcomponent* child = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); child;
         child = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = icalcomponent_isa(child);
        if (kind == ICAL_VCALENDAR_COMPONENT ? holdsMore(child) : kind != ICAL_VTIMEZONE_COMPONENT)
            return true;
    }
    return false;
}

// The file without the item's events; none when nothing else is left in it.
// The series' event goes from the tree, with those of its UID the reader passed over.
void dropSeries(Tree& tree) {
    std::vector<icalcomponent*> events = tree.otherMasters;
    if (tree.master) events.push_back(tree.master);
    for (icalcomponent* e : events) {
        icalcomponent_remove_component(icalcomponent_get_parent(e), e);
        icalcomponent_free(e);
    }
    tree.master = nullptr;
    tree.otherMasters.clear();
}

ItemTextChange withoutItem(Tree& tree) {
    for (icalcomponent* o : tree.overrides) {
        icalcomponent_remove_component(icalcomponent_get_parent(o), o);
        icalcomponent_free(o);
    }
    tree.overrides.clear();
    dropSeries(tree);
    ItemTextChange change;
    const icalcomponent_kind kind = icalcomponent_isa(tree.root.get());
    const bool more = kind == ICAL_VCALENDAR_COMPONENT || kind == ICAL_XROOT_COMPONENT
                          ? holdsMore(tree.root.get())
                          : true;
    if (more) change.text = textOf(tree, tree.root.get());
    return change;
}

// What is left of an item file once a split has taken the occurrences from the one at `at` on.
// A series left without rules shows its start whatever its EXDATEs say, and beside the
// occurrence changed in its place: when they left it out or changed it, the series' event goes
// (with those the reader passed over, one of which it would read in its place), and the file
// too when nothing else is left in it. An excluded start would come back, a changed one twice.
std::optional<QByteArray> textLeftBySplit(Tree& tree, const Editor& editor) {
    if (repeats(tree.master) ||
        (editor.showsStart() && !editor.override(tree, editor.seriesStart(tree.master)))) {
        return textOf(tree, tree.root.get());
    }
    if (tree.overrides.empty()) return withoutItem(tree).text;
    dropSeries(tree);
    return textOf(tree, tree.root.get());
}

}  // namespace

StoreResult<QByteArray> newItemText(const QString& uid, const StoreNewEvent& event,
                                    const ItemEditContext& context) {
    if (std::optional<StoreError> problem = timesProblem(event.times)) return *problem;
    for (const StoreRecurrenceRule& rule : event.rules) {
        if (std::optional<StoreError> problem = ruleProblem(rule)) return *problem;
    }
    icsitem::initialiseLibical();
    Editor editor(context, nullptr);
    ComponentPtr calendar = newCalendar();
    icalcomponent* vevent = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_set_uid(vevent, utf8(uid).constData());
    icalcomponent_add_component(calendar.get(), vevent);
    StoreEventEdit edit;
    edit.title = event.title;
    edit.times = event.times;
    edit.location = event.location;
    edit.notes = event.notes;
    if (!event.rules.empty()) edit.rules = event.rules;
    editor.apply(vevent, edit);
    icalcomponent_set_sequence(vevent, 0);
    editor.addZones(calendar.get());
    char* written = icalcomponent_as_ical_string_r(calendar.get());
    const QByteArray out(written);
    icalmemory_free_buffer(written);
    return out;
}

StoreResult<ItemTextChange> savedItemText(const QByteArray& text, const ItemEditContext& context,
                                          const StoreEvent& occurrence, const StoreEventEdit& edit,
                                          StoreSpan span, const QString& newUid) {
    if (std::optional<StoreError> problem = editProblem(edit)) return *problem;
    if (std::optional<StoreError> problem = occurrenceProblem(occurrence)) return *problem;
    StoreResult<Tree> parsed = parseTree(text);
    if (!parsed.ok()) return parsed.error();
    Tree& tree = parsed.value();
    Editor editor(context, occurrence.item.get());
    ItemTextChange change;
    std::optional<QByteArray> left;  // the file after a split
    const qint64 at = occurrence.occurrenceDate.toSecsSinceEpoch();

    if (!repeats(tree.master)) {
        icalcomponent* target = occurrence.isDetached ? editor.override(tree, at) : tree.master;
        if (!target) target = tree.master ? tree.master : editor.override(tree, at);
        if (!target) return storeError(StoreErrorCode::changedSinceRead);
        editor.apply(target, edit);
    } else if (span == StoreSpan::thisEvent) {
        icalcomponent* target = editor.override(tree, at);
        if (!target) target = editor.makeOverride(tree, occurrence);
        editor.applyToOccurrence(target, edit);
    } else if (edit.times && editor.movesTimeOfDay(tree.master, occurrence, *edit.times) &&
               rulesNameTimes(tree.master)) {
        // The start would take the new time and the rules' own hours would not: the series
        // would move in part (and a rule at the start's time part from one it fell beside).
        // Refused rather than half done.
        return storeError(StoreErrorCode::unsplittableSeries);
    } else if (const qint64 slot = editor.seriesStart(tree.master); at - slot < 1) {
        // From the series' start, or from a changed occurrence placed before it: the whole
        // series takes the edit. A new series from there would move every occurrence to it.
        // New times from an extra date before the start (an RDATE) would move the start by the
        // distance between the two: which times the series should take is not known.
        if (edit.times && !occurrence.isDetached && at != slot) {
            return storeError(StoreErrorCode::unsplittableSeries);
        }
        const TimeForm form = editor.startForm(tree.master);
        const qint64 before = editor.startWall(tree.master);
        const bool switches = switchesAllDay(edit, occurrence);
        const QByteArray unswitched = switches ? textOf(tree, tree.root.get()) : QByteArray();
        icalcomponent* picked = occurrence.isDetached ? editor.override(tree, at) : nullptr;
        editor.apply(tree.master,
                     seriesEditFrom(edit, occurrence, slot, editor.slotEnd(tree.master, slot),
                                    context.floatingZone));
        if (picked) editor.applyToOccurrence(picked, edit);
        editor.carry(tree.master, tree.overrides, form, before, !edit.rules);
        // A changed occurrence whose RECURRENCE-ID names no slot stays as it is, and in the
        // new form it can name one (a time at the midnight of an all-day occurrence): the day
        // would be lost. Refused rather than written.
        if (switches &&
            !keepsDays(context, unswitched, textOf(tree, tree.root.get()), at, occurrence.start,
                       edit.times->start, longestRulePeriod(tree.master))) {
            return storeError(StoreErrorCode::unsplittableSeries);
        }
    } else if (const std::optional<qint64> start = editor.carriedOnFrom(occurrence, at); !start) {
        // A changed occurrence after the series' last slot: it alone is this and the future.
        icalcomponent* target = editor.override(tree, at);
        if (!target) return storeError(StoreErrorCode::changedSinceRead);
        editor.applyToOccurrence(target, edit);
    } else {
        // New times for a changed occurrence whose RECURRENCE-ID names no slot of the series:
        // the series goes on from its next slot, and which times that one should take is not
        // known. Refused rather than guessed.
        if (edit.times && *start != at) return storeError(StoreErrorCode::unsplittableSeries);
        // The new series' changed occurrences follow its start from the slot it starts at.
        const TimeForm form = editor.startForm(tree.master);
        const qint64 before = editor.wallIn(form, *start);
        const qint64 period = longestRulePeriod(tree.master);
        icalcomponent* picked = editor.override(tree, at);
        ComponentPtr rest = splitOff(tree, editor, newUid, at, *start, picked);
        left = textLeftBySplit(tree, editor);
        std::vector<QByteArray> texts{textOf(tree, rest.get())};
        if (left) texts.push_back(*left);
        if (occurrence.item && !keepsOccurrences(context, *occurrence.item, texts, at, period)) {
            return storeError(StoreErrorCode::unsplittableSeries);
        }
        icalcomponent* master =
            icalcomponent_get_first_component(rest.get(), ICAL_VEVENT_COMPONENT);
        // A rule whose time the split wrote in (a daily rule beside an hourly one carried on
        // from another hour) would stay where it is while the start took the new time.
        if (edit.times && editor.movesTimeOfDay(master, occurrence, *edit.times) &&
            rulesNameTimes(master)) {
            return storeError(StoreErrorCode::unsplittableSeries);
        }
        std::vector<icalcomponent*> moved;
        for (icalcomponent* o = icalcomponent_get_next_component(rest.get(), ICAL_VEVENT_COMPONENT);
             o; o = icalcomponent_get_next_component(rest.get(), ICAL_VEVENT_COMPONENT)) {
            moved.push_back(o);
        }
        editor.apply(master,
                     seriesEditFrom(edit, occurrence, *start, editor.slotEnd(tree.master, *start),
                                    context.floatingZone));
        // The occurrence picked keeps what was its own and takes what the user changed.
        if (picked) editor.applyToOccurrence(picked, edit);
        editor.carry(master, moved, form, before, !edit.rules);
        if (switchesAllDay(edit, occurrence)) {
            if (!keepsDays(context, texts.front(), textOf(tree, rest.get()), at, occurrence.start,
                           edit.times->start, period)) {
                return storeError(StoreErrorCode::unsplittableSeries);
            }
        }
        editor.addZones(rest.get());
        editor.forgetZones();  // the old series named none of them anew
        change.splitOff = ItemTextChange::NewItem{newUid, textOf(tree, rest.get())};
        change.text = std::move(left);
        return change;
    }
    editor.addZones(tree.calendar);
    change.text = textOf(tree, tree.root.get());
    return change;
}

StoreResult<ItemTextChange> removedItemText(const QByteArray& text, const ItemEditContext& context,
                                            const StoreEvent& occurrence, StoreSpan span) {
    if (std::optional<StoreError> problem = occurrenceProblem(occurrence)) return *problem;
    StoreResult<Tree> parsed = parseTree(text);
    if (!parsed.ok()) return parsed.error();
    Tree& tree = parsed.value();
    Editor editor(context, occurrence.item.get());
    const qint64 at = occurrence.occurrenceDate.toSecsSinceEpoch();

    if (!repeats(tree.master)) {
        if (tree.master && !occurrence.isDetached) return withoutItem(tree);
        // A changed occurrence: the ones of this occurrence go (a file may hold several).
        removeOverrides(tree, editor, at);
        if (!tree.master && tree.overrides.empty()) return withoutItem(tree);
    } else if (span == StoreSpan::thisEvent) {
        removeOverrides(tree, editor, at);
        // A changed occurrence whose RECURRENCE-ID names no slot of the series leaves none out:
        // an EXDATE in the series' form could name another (the day of an all-day series).
        if (!occurrence.isDetached || editor.namesSlot(at)) {
            icalcomponent_add_property(
                tree.master,
                editor.timeProperty(ICAL_EXDATE_PROPERTY, editor.startForm(tree.master), at));
        }
        editor.stamp(tree.master);
    } else if (at - editor.seriesStart(tree.master) < 1) {
        // From the series' start, or from a changed occurrence placed before it: every
        // occurrence goes. Ending the rule before it would keep the first.
        return withoutItem(tree);
    } else {
        ComponentPtr rest = splitOff(tree, editor, QString(), at, at);
        ItemTextChange change;
        change.text = textLeftBySplit(tree, editor);
        return change;
    }
    ItemTextChange change;
    change.text = textOf(tree, tree.root.get());
    return change;
}

}  // namespace velmoran::platform
