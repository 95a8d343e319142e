/*
 * Answers questions about a series' slots by running its occurrences through forEachOccurrence,
 * the expansion the reader uses, and turns the answers into edits of the iCalendar tree. The slot
 * queries work on the item as it was read, so edits made to the tree since then do not show in
 * them. The rule count, the cut and the changed occurrences work on the live components instead.
 * endBefore relies on counted to shorten a COUNT rule. Instants are in whole seconds, and the
 * expansion takes milliseconds.
 */
#include "calendarstore/IcsOccurrences.h"
#include "calendarstore/IcsPropertyEdit.h"
#include "calendarstore/IcsRuleSteps.h"
#include "calendarstore/IcsSeriesEditor.h"

namespace velmoran::platform::icsedit {

using icsitem::icalOfWall;
using icsitem::IcsTime;
using icsitem::wallOfIcal;
using icsitem::writtenDayOf;

// The item and its master must exist here; showsSlotOn and namesSlot test for both before they
// call.
IcsItem SeriesEditor::startsOfSeries() const {
    IcsItem series;
    series.master = item_->master;
    series.master->end.reset();
    series.master->duration = icsitem::Duration{};
    // An RDATE can carry a length of its own, which would reach into a later window just as the
    // series' length does.
    for (icsitem::RDate& rdate : series.master->rdates) {
        rdate.end.reset();
        rdate.duration = icsitem::Duration{};
    }
    return series;
}

bool SeriesEditor::showsSlotOn(qint64 day, const TimeForm& form) const {
    if (!item_ || !item_->master) return false;
    // The extra dates are counted apart: a date one is shown on its own written day.
    if (!ruleSlots_) {
        ruleSlots_ = startsOfSeries();
        ruleSlots_->master->rdates.clear();
    }
    const IcsItem& series = *ruleSlots_;
    // Both midnights are converted separately, so a day of 23 or 25 hours at a clock change is
    // covered in full.
    const qint64 from = instantOf(form, icalOfWall(day * secondsPerDay, false));
    const qint64 to = instantOf(form, icalOfWall((day + 1) * secondsPerDay, false));
    bool found = false;
    forEachOccurrence(
        series, from * 1000, to * 1000, *floating_,
        [&](const IcsOccurrence& o) {
            // The day of the start decides, not the mere presence of the occurrence in the window.
            found = found || floorDiv(wallIn(form, o.start), secondsPerDay) == day;
        },
        64);
    return found;
}

bool SeriesEditor::namesSlot(qint64 instant) const {
    if (!item_ || !item_->master) return true;
    if (!slots_) {
        slots_ = startsOfSeries();
        // Without EXDATEs, a slot that one takes out still counts as named. The RDATEs stay, since
        // they name slots too.
        slots_->master->exdates.clear();
    }
    const IcsItem& series = *slots_;
    bool found = false;
    forEachOccurrence(
        series, instant * 1000, instant * 1000 + 1000, *floating_,
        [&](const IcsOccurrence& o) { found = found || o.start == instant; }, 64);
    return found;
}

// Keeps the EXDATEs, unlike namesSlot, so a start they take out is not found in its own second.
bool SeriesEditor::showsStart() const {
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

std::optional<qint64> SeriesEditor::carriedOnFrom(const StoreEvent& occurrence,
                                                  qint64 instant) const {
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
    // A complete read without a result means the series has no later slot, and the empty value
    // says so. A read cut at the cap proves nothing and falls through.
    if (next || whole) return next;
    return instant;  // not known: from the slot itself, as before
}

// Walks the rule from the series' start until it reaches the instant. For a daily rule with
// COUNT=5 from Monday, asked about Thursday, Tuesday and Wednesday raise the initial 1 to 3 and
// Thursday sets makes. endBefore then writes COUNT=3, and splitOff leaves 5 - 3 = 2 for the new
// series.
SeriesEditor::Counted SeriesEditor::counted(icalrecurrencetype rule, icalcomponent* master,
                                            qint64 instant) const {
    icalproperty* dtstart = icalcomponent_get_first_property(master, ICAL_DTSTART_PROPERTY);
    const TimeForm form = formOf(dtstart);
    const icaltimetype start = timeValue(dtstart);
    const qint64 startWall = wallOfIcal(start);
    // Only the instant, COUNT or the step cap may end the walk, so the UNTIL is cleared in this
    // by-value copy.
    rule.until = icaltime_null_time();
    icsitem::sortSteppedLists(rule);
    // Stepped as the reader steps it: the common rules without libical, whose calendar
    // is the Julian one before 1582.
    std::optional<icsitem::SimpleRuleSteps> simple = icsitem::SimpleRuleSteps::of(rule, startWall);
    std::unique_ptr<icalrecur_iterator, void (*)(icalrecur_iterator*)> iterator(
        simple ? nullptr : icalrecur_iterator_new(rule, icalOfWall(startWall, start.is_date != 0)),
        icalrecur_iterator_free);
    const auto nextWall = [&]() -> std::optional<qint64> {
        if (simple) return simple->next();
        const icaltimetype next = icalrecur_iterator_next(iterator.get());
        if (icaltime_is_null_time(next) || !icsitem::validParts(next)) return std::nullopt;
        return wallOfIcal(next);
    };
    Counted out{1, false};
    // A rule that cannot be stepped counts the start alone.
    if (!simple && !iterator) return out;
    for (int step = 0; step < maxRuleSteps; ++step) {
        const std::optional<qint64> next = nextWall();
        if (!next) break;
        if (step == 0 && *next == startWall) continue;  // the start itself
        // Tested before the instant, so a slot past the count is not reported as made: with
        // COUNT=3 from Monday, a daily rule does not make Thursday.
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

void SeriesEditor::endBefore(icalcomponent* master, qint64 instant) const {
    const TimeForm form = startForm(master);
    for (icalproperty* p : propertiesOf(master, ICAL_RRULE_PROPERTY)) {
        icalrecurrencetype rule = icalproperty_get_rrule(p);
        if (rule.count > 0) {
            // A COUNT of 0 means no count to libical and would leave the rule endless.
            rule.count = std::max(1, counted(rule, master, instant).before);
        } else {
            TimeForm untilForm = form;
            // iCalendar wants UNTIL in UTC when the start carries a TZID.
            if (form.kind == IcsTime::Kind::zoned) untilForm.kind = IcsTime::Kind::utc;
            // A cut at 09:00:00 gives an UNTIL of 08:59:59; for dates, a cut on 10 June gives 9
            // June.
            icaltimetype until =
                form.kind == IcsTime::Kind::date
                    ? icalOfWall(wallSeconds(wallDate(floating_->wallOf(instant)).addDays(-1)),
                                 true)
                    : valueIn(untilForm, instant - 1);
            // The end only ever moves earlier, so a series that already stops before the cut is
            // not extended.
            if (icaltime_is_null_time(rule.until) ||
                lastStartOf(until, form) < lastStartOf(rule.until, form)) {
                rule.until = until;
            }
        }
        icalproperty_set_rrule(p, rule);
    }
    // UNTIL and COUNT do not limit RDATEs, so later ones would still show after the cut.
    for (const icalproperty_kind kind : {ICAL_EXDATE_PROPERTY, ICAL_RDATE_PROPERTY}) {
        for (icalproperty* p : propertiesOf(master, kind)) {
            if (instantOf(p) >= instant) dropProperty(master, p);
        }
    }
}

icalcomponent* SeriesEditor::override(Tree& tree, qint64 occurrence) const {
    icalcomponent* found = nullptr;
    for (icalcomponent* o : tree.overrides) {
        icalproperty* id = icalcomponent_get_first_property(o, ICAL_RECURRENCEID_PROPERTY);
        if (std::llabs(instantOf(id) - occurrence) >= 1) continue;
        // The strict comparison keeps the first of equals: of sequences 0, 2, 2, the second
        // component wins.
        if (!found || icalcomponent_get_sequence(o) > icalcomponent_get_sequence(found)) {
            found = o;
        }
    }
    return found;
}

icalcomponent* SeriesEditor::makeOverride(Tree& tree, const StoreEvent& occurrence) const {
    icalcomponent* o = icalcomponent_new_clone(tree.master);
    // A clone that kept these would expand as a series of its own.
    for (const icalproperty_kind kind :
         {ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXDATE_PROPERTY, ICAL_EXRULE_PROPERTY}) {
        removeAll(o, kind);
    }
    const TimeForm form = startForm(tree.master);
    // The RECURRENCE-ID names the slot in the series and takes its form, while the start and end
    // written next may lie elsewhere.
    setTime(o, ICAL_RECURRENCEID_PROPERTY, form, occurrence.occurrenceDate.toSecsSinceEpoch());
    setOccurrenceTimes(o, form, occurrence);
    // The calendar owns the clone from here on; the overrides list only points to it, so that
    // later lookups find it.
    icalcomponent_add_component(tree.calendar, o);
    tree.overrides.push_back(o);
    return o;
}

}  // namespace velmoran::platform::icsedit
