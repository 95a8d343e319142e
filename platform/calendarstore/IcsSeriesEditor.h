// The edits of one item file's events: their times in the forms the file writes them, the
// values that name a series' occurrences carried along when its start moves, where a series
// ends and which changed occurrence the reader takes. Internal to the layer.
#pragma once

#include <libical/ical.h>

#include <QByteArray>
#include <QDate>
#include <QList>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "calendarstore/IcsEditTree.h"
#include "calendarstore/IcsItemData.h"
#include "calendarstore/ItemEditContext.h"
#include "calendarstore/StoreEvent.h"
#include "calendarstore/StoreWrite.h"

namespace velmoran::platform::icsedit {

// How the times of one event are written: their kind, the TZID they carry, and the zone in
// which a wall-clock value is placed (the floating zone for dates and floating times).
struct TimeForm {
    icsitem::IcsTime::Kind kind = icsitem::IcsTime::Kind::floating;
    QByteArray tzid;
    std::shared_ptr<const IcsZone> zone;
};

// The edits of one item file.
class SeriesEditor {
public:
    // `item` is the file as the reader read it.
    SeriesEditor(const ItemEditContext& context, const IcsItem* item);

    // ---- Times ---------------------------------------------------------------------------
    TimeForm formOf(icalproperty* p) const;
    TimeForm startForm(icalcomponent* event) const;

    // New timed values: in the calendar's zone, named by its IANA id.
    TimeForm calendarForm() const;
    qint64 instantOf(const TimeForm& form, const icaltimetype& t) const;
    qint64 instantOf(icalproperty* p) const;
    bool seriesIsAllDay() const;
    icaltimetype valueIn(const TimeForm& form, qint64 instant) const;
    icalproperty* timeProperty(icalproperty_kind kind, const TimeForm& form, qint64 instant) const;
    void setTime(icalcomponent* c, icalproperty_kind kind, const TimeForm& form,
                 qint64 instant) const;

    // An all-day end that falls inside a day takes that whole day: ends are exclusive dates.
    QDate exclusiveEndDay(qint64 start, qint64 end) const;
    void writeTimes(icalcomponent* c, const StoreTimes& times);

    // The values that name occurrences of a series (EXDATE, RDATE, the RECURRENCE-ID of its
    // changed occurrences and, when `rulesKept`, the rules' UNTIL) follow its start from
    // `before` (its wall clock in `beforeForm`) to where an edit put it, so that they keep
    // naming the same occurrences: moved by the same wall-clock distance, or, where the start
    // changed between a date and a time, written in the start's new form for the same days.
    void carry(icalcomponent* master, const std::vector<icalcomponent*>& overrides,
               const TimeForm& beforeForm, qint64 before, bool rulesKept);

    // A date UNTIL of a timed series takes in its whole day, so a move by other than whole days
    // would carry the day's late occurrences past it (or let others in): such an UNTIL becomes
    // the time of its last occurrence, moved. Returns the rules left for `shift`.
    std::vector<icalproperty*> timedUntils(const std::vector<icalproperty*>& rules,
                                           const TimeForm& beforeForm, const TimeForm& afterForm,
                                           qint64 delta) const;

    // What the series' EXDATEs take out: a time one its instant, a date one its day in the
    // series' zone.
    struct Exclusions {
        std::set<qint64> instants;
        std::set<qint64> days;
    };
    Exclusions exclusionsOf(icalcomponent* master) const;

    // Whether no EXDATE takes out the RDATE `p` of a series in `form` (its timed form).
    bool rdateShown(icalproperty* p, const Exclusions& out, const TimeForm& form) const;

    // The days, in `form` (the series' timed form), of the series' RDATEs that `exclusions`
    // (the series' own) leave shown.
    std::set<qint64> shownRdateDays(icalcomponent* master, const Exclusions& exclusions,
                                    const TimeForm& form) const;

    // The series' event alone (no changed occurrence) without its lengths, so that a read
    // gives only the occurrences that start in its window: those of a series longer than its
    // step that overlap the window could pass the read's cap first.
    IcsItem startsOfSeries() const;

    // Whether the series' rules or start give it an occurrence on `day` (a day of `form`, the
    // series' timed form) that no EXDATE takes out, changed alone or not. False when the series
    // is not known.
    bool showsSlotOn(qint64 day, const TimeForm& form) const;

    // Whether the series as read has an occurrence at `instant`, left out by an EXDATE or
    // not; true when the series is not known.
    bool namesSlot(qint64 instant) const;

    // Whether the reader shows the series' start, which an EXDATE can leave out; true when the
    // series is not known.
    bool showsStart() const;

    // How the days of a series map when its start changes between a date and a time: the
    // start's day and time of day before and after.
    struct DayMap {
        qint64 beforeDay;
        qint64 afterDay;
        qint64 beforeTime;
        qint64 afterTime;

        // The instant of the occurrence that was on `day`, in the start's new form.
        qint64 instantOn(const SeriesEditor& editor, const TimeForm& form, qint64 day) const {
            const bool isDate = form.kind == icsitem::IcsTime::Kind::date;
            const qint64 wall =
                (day + afterDay - beforeDay) * secondsPerDay + (isDate ? 0 : afterTime);
            return editor.instantOf(form, icsitem::icalOfWall(wall, isDate));
        }
    };
    static TimeForm utcForm();

    // A series' start changed between a date and a time: what each value it carries along
    // is written with.
    struct FormSwitch {
        icalcomponent* master;
        const TimeForm& beforeForm;
        const TimeForm& afterForm;
        DayMap days;
        const Exclusions& exclusions;
        std::set<qint64> rdateDays;  // with an all-day start: the days its RDATEs show
    };
    // A value that names occurrences (EXDATE, RDATE, RECURRENCE-ID) in the start's new form,
    // or dropped where it would name others.
    void switchValue(icalproperty* p, const FormSwitch& change) const;
    // A rule's UNTIL on the day of the last occurrence it let through, in the new form.
    void switchUntil(icalproperty* p, const FormSwitch& change) const;

    // Moves occurrence values and UNTILs by a wall-clock distance, each in its own form. A
    // date among the values of a series that starts at `startWall` (a time) moves by whole days
    // alone: one that names an occurrence (an RDATE, a RECURRENCE-ID) becomes the floating time
    // it moves to, as the reader placed it (at the date's midnight), and an EXDATE or UNTIL,
    // which take in the whole day, moves by the days the start's time of day crosses.
    static void shift(const std::vector<icalproperty*>& values,
                      const std::vector<icalproperty*>& rules, qint64 delta, qint64 startWall);

    // ---- Fields and rules ----------------------------------------------------------------

    // The edit of one occurrence of a series, which has no rules of its own.
    void applyToOccurrence(icalcomponent* c, const StoreEventEdit& edit);
    void apply(icalcomponent* c, const StoreEventEdit& edit);
    // A series edit reaches its changed occurrences too: other clients write a changed
    // occurrence with every property of its series copied, so a text the edit changes (title,
    // place, link, note) moves with the series where the occurrence held the series' old one,
    // and one the occurrence holds of its own stays. `before` is the series' event before the
    // edit; `picked`, the occurrence edited, has taken the edit itself.
    void carryTexts(icalcomponent* before, const std::vector<icalcomponent*>& overrides,
                    const icalcomponent* picked, const StoreEventEdit& edit);
    void setRules(icalcomponent* c, const std::vector<StoreRecurrenceRule>& rules);
    void stamp(icalcomponent* c) const;

    // ---- Series --------------------------------------------------------------------------

    // How a rule counts up to `instant`, as the reader counts: the series' start is always
    // the first occurrence, whether or not the rule makes it, and counts towards COUNT.
    struct Counted {
        int before = 0;      // occurrences before `instant`
        bool makes = false;  // the rule makes `instant` itself, within its count
    };
    Counted counted(icalrecurrencetype rule, icalcomponent* master, qint64 instant) const;

    // The last start an UNTIL lets through, as the reader reads it: a floating or date UNTIL
    // in the zone of the series' start.
    static qint64 lastStartOf(const icaltimetype& until, const TimeForm& form);

    // The series' rules end before the occurrence at `instant`: a counted rule keeps the
    // occurrences before it, any other ends the second before (the day before, for dates).
    void endBefore(icalcomponent* master, qint64 instant) const;

    // The changed occurrence the reader takes for an occurrence: of several for its instant,
    // however their RECURRENCE-IDs are written, the first of the highest SEQUENCE.
    icalcomponent* override(Tree& tree, qint64 occurrence) const;

    // A changed occurrence made from the series: its own times, no rules of its own.
    icalcomponent* makeOverride(Tree& tree, const StoreEvent& occurrence) const;

    // The occurrence's own start and end on an event made from its series, in the series'
    // form (whole days for dates).
    void setOccurrenceTimes(icalcomponent* c, const TimeForm& form,
                            const StoreEvent& occurrence) const;
    void setTimes(icalcomponent* c, const TimeForm& form, qint64 start, qint64 end) const;

    // A day's end inside a later day (a DURATION of hours) is no date: the DURATION the reader
    // reads it from, whole days on the wall clock and the rest exactly. None for whole days.
    icalproperty* dayLength(qint64 start, qint64 end) const;

    // The end of the series' occurrence that starts at `start`: the series' own length, on
    // the wall clock of its start.
    qint64 slotEnd(icalcomponent* master, qint64 start) const;

    // Whether new timed times for an occurrence put it at another time of day than it has,
    // as the series' start would read them.
    bool movesTimeOfDay(icalcomponent* master, const StoreEvent& occurrence,
                        const StoreTimes& times) const;

    // The wall-clock time of an instant in a form.
    qint64 wallIn(const TimeForm& form, qint64 instant) const;

    // Where a series carried on from the occurrence whose slot is `instant` starts: that slot,
    // or for a changed occurrence whose RECURRENCE-ID names no slot of the series, the
    // series' next slot (as the reader expands it), none when it has no later one. A new series
    // from an off slot would move every later occurrence to its time of day.
    std::optional<qint64> carriedOnFrom(const StoreEvent& occurrence, qint64 instant) const;
    qint64 seriesStart(icalcomponent* master) const;

    // The wall-clock start of an event, for the distance a save moves it.
    qint64 startWall(icalcomponent* c) const;
    void forgetZones();
    void addZone(const QByteArray& tzid);

    // Every TZID the edit wrote gets a VTIMEZONE in the calendar, when the file has none.
    void addZones(icalcomponent* calendar) const;

private:
    // The zone a TZID names, as the reader found it: the system's, or else one the file's own
    // VTIMEZONEs gave it.
    std::shared_ptr<const IcsZone> zoneOf(const QByteArray& tzid) const;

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

}  // namespace velmoran::platform::icsedit
