#include "calendarstore/IcsItemEdit.h"

#include <libical/ical.h>

#include <optional>
#include <utility>
#include <vector>

#include "calendarstore/IcsEditTree.h"
#include "calendarstore/IcsItem.h"
#include "calendarstore/IcsItemData.h"
#include "calendarstore/IcsPropertyEdit.h"
#include "calendarstore/IcsRuleWriting.h"
#include "calendarstore/IcsSeriesEditor.h"
#include "calendarstore/IcsSeriesSplit.h"

namespace velmoran::platform {
namespace {

using icsitem::ComponentPtr;
using namespace icsedit;

// The UID of the item an occurrence was read from; null when that is not known.
QString uidOf(const StoreEvent& occurrence) {
    return occurrence.item ? occurrence.item->uid : QString();
}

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

// Takes the changed occurrences of the occurrence at `at` out of the tree.
void removeOverrides(Tree& tree, const SeriesEditor& editor, qint64 at) {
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
std::optional<QByteArray> textLeftBySplit(Tree& tree, const SeriesEditor& editor) {
    if (repeats(tree.master) ||
        (editor.showsStart() && !editor.override(tree, editor.seriesStart(tree.master)))) {
        return textOf(tree, tree.root.get());
    }
    if (tree.overrides.empty()) return withoutItem(tree).text;
    dropSeries(tree);
    return textOf(tree, tree.root.get());
}

// One save of an edit onto an occurrence of an item file, in named steps: which way the save
// goes (run), and each way.
class ItemSave {
public:
    ItemSave(Tree& tree, const ItemEditContext& context, const StoreEvent& occurrence,
             const StoreEventEdit& edit)
        : tree_(tree),
          context_(context),
          occurrence_(occurrence),
          edit_(edit),
          editor_(context, occurrence.item.get()),
          at_(occurrence.occurrenceDate.toSecsSinceEpoch()) {}

    StoreResult<ItemTextChange> run(StoreSpan span, const QString& newUid) {
        std::optional<StoreError> refused;
        if (!repeats(tree_.master)) {
            refused = saveSingle();
        } else if (span == StoreSpan::thisEvent) {
            saveOccurrence();
        } else if (movesPartOfSeries(tree_.master)) {
            // The start would take the new time and the rules' own hours would not: the series
            // would move in part (and a rule at the start's time part from one it fell beside).
            // Refused rather than half done.
            return storeError(StoreErrorCode::unsplittableSeries);
        } else if (const qint64 slot = editor_.seriesStart(tree_.master); at_ - slot < 1) {
            refused = saveSeries(slot);
        } else if (const std::optional<qint64> start = editor_.carriedOnFrom(occurrence_, at_);
                   !start) {
            refused = saveChangedAfterLastSlot();
        } else {
            return saveSplit(*start, newUid);
        }
        if (refused) return *refused;
        editor_.addZones(tree_.calendar);
        return ItemTextChange{textOf(tree_, tree_.root.get()), std::nullopt};
    }

private:
    // Whether new times would move the series' start to another time of day while a rule
    // names its own times, which stay.
    bool movesPartOfSeries(icalcomponent* master) const {
        return edit_.times && editor_.movesTimeOfDay(master, occurrence_, *edit_.times) &&
               rulesNameTimes(master);
    }

    // An event that does not repeat, or a changed occurrence without its series.
    std::optional<StoreError> saveSingle() {
        icalcomponent* target =
            occurrence_.isDetached ? editor_.override(tree_, at_) : tree_.master;
        if (!target) target = tree_.master ? tree_.master : editor_.override(tree_, at_);
        if (!target) return storeError(StoreErrorCode::changedSinceRead);
        editor_.apply(target, edit_);
        return std::nullopt;
    }

    // This occurrence alone: its changed occurrence, made when there is none.
    void saveOccurrence() {
        icalcomponent* target = editor_.override(tree_, at_);
        if (!target) target = editor_.makeOverride(tree_, occurrence_);
        editor_.applyToOccurrence(target, edit_);
    }

    // From the series' start, or from a changed occurrence placed before it: the whole
    // series takes the edit. A new series from there would move every occurrence to it.
    std::optional<StoreError> saveSeries(qint64 slot) {
        // New times from an extra date before the start (an RDATE) would move the start by the
        // distance between the two: which times the series should take is not known.
        if (edit_.times && !occurrence_.isDetached && at_ != slot) {
            return storeError(StoreErrorCode::unsplittableSeries);
        }
        const TimeForm form = editor_.startForm(tree_.master);
        const qint64 before = editor_.startWall(tree_.master);
        const bool switches = switchesAllDay(edit_, occurrence_);
        const QByteArray unswitched = switches ? textOf(tree_, tree_.root.get()) : QByteArray();
        icalcomponent* picked = occurrence_.isDetached ? editor_.override(tree_, at_) : nullptr;
        const ComponentPtr series(icalcomponent_new_clone(tree_.master));
        editor_.apply(tree_.master, seriesEdit(slot));
        if (picked) editor_.applyToOccurrence(picked, edit_);
        editor_.carryTexts(series.get(), tree_.overrides, picked, edit_);
        editor_.carry(tree_.master, tree_.overrides, form, before, !edit_.rules);
        // A changed occurrence whose RECURRENCE-ID names no slot stays as it is, and in the
        // new form it can name one (a time at the midnight of an all-day occurrence): the day
        // would be lost. Refused rather than written.
        if (switches &&
            !keepsDays(context_, {unswitched, uidOf(occurrence_)},
                       {textOf(tree_, tree_.root.get()), uidOf(occurrence_)}, at_,
                       occurrence_.start, edit_.times->start, longestRulePeriod(tree_.master))) {
            return storeError(StoreErrorCode::unsplittableSeries);
        }
        return std::nullopt;
    }

    // A changed occurrence after the series' last slot: it alone is this and the future.
    std::optional<StoreError> saveChangedAfterLastSlot() {
        icalcomponent* target = editor_.override(tree_, at_);
        if (!target) return storeError(StoreErrorCode::changedSinceRead);
        editor_.applyToOccurrence(target, edit_);
        return std::nullopt;
    }

    // The series from the occurrence on becomes a new item, which takes the edit; the old one
    // ends before it. `start` is the slot the new series starts at.
    StoreResult<ItemTextChange> saveSplit(qint64 start, const QString& newUid) {
        // New times for a changed occurrence whose RECURRENCE-ID names no slot of the series:
        // the series goes on from its next slot, and which times that one should take is not
        // known. Refused rather than guessed.
        if (edit_.times && start != at_) return storeError(StoreErrorCode::unsplittableSeries);
        // The new series' changed occurrences follow its start from the slot it starts at.
        const TimeForm form = editor_.startForm(tree_.master);
        const qint64 before = editor_.wallIn(form, start);
        const qint64 period = longestRulePeriod(tree_.master);
        icalcomponent* picked = editor_.override(tree_, at_);
        ComponentPtr rest = splitOff(tree_, editor_, newUid, at_, start, picked);
        std::optional<QByteArray> left = textLeftBySplit(tree_, editor_);
        std::vector<ItemText> texts{{textOf(tree_, rest.get()), newUid}};
        if (left) texts.push_back({*left, uidOf(occurrence_)});
        if (occurrence_.item &&
            !keepsOccurrences(context_, *occurrence_.item, texts, at_, period)) {
            return storeError(StoreErrorCode::unsplittableSeries);
        }
        icalcomponent* master =
            icalcomponent_get_first_component(rest.get(), ICAL_VEVENT_COMPONENT);
        // A rule whose time the split wrote in (a daily rule beside an hourly one carried on
        // from another hour) would stay where it is while the start took the new time.
        if (movesPartOfSeries(master)) return storeError(StoreErrorCode::unsplittableSeries);
        std::vector<icalcomponent*> moved;
        for (icalcomponent* o = icalcomponent_get_next_component(rest.get(), ICAL_VEVENT_COMPONENT);
             o; o = icalcomponent_get_next_component(rest.get(), ICAL_VEVENT_COMPONENT)) {
            moved.push_back(o);
        }
        const ComponentPtr series(icalcomponent_new_clone(master));
        editor_.apply(master, seriesEdit(start));
        // The occurrence picked keeps what was its own and takes what the user changed.
        if (picked) editor_.applyToOccurrence(picked, edit_);
        editor_.carryTexts(series.get(), moved, picked, edit_);
        editor_.carry(master, moved, form, before, !edit_.rules);
        if (switchesAllDay(edit_, occurrence_) &&
            !keepsDays(context_, texts.front(), {textOf(tree_, rest.get()), newUid}, at_,
                       occurrence_.start, edit_.times->start, period)) {
            return storeError(StoreErrorCode::unsplittableSeries);
        }
        editor_.addZones(rest.get());
        editor_.forgetZones();  // the old series named none of them anew
        return ItemTextChange{std::move(left),
                              ItemTextChange::NewItem{newUid, textOf(tree_, rest.get())}};
    }

    // The edit the series takes from its slot at `slot`.
    StoreEventEdit seriesEdit(qint64 slot) const {
        return seriesEditFrom(edit_, occurrence_, slot, editor_.slotEnd(tree_.master, slot),
                              context_.floatingZone);
    }

    Tree& tree_;
    const ItemEditContext& context_;
    const StoreEvent& occurrence_;
    const StoreEventEdit& edit_;
    SeriesEditor editor_;
    const qint64 at_;
};

}  // namespace

StoreResult<QByteArray> newItemText(const QString& uid, const StoreNewEvent& event,
                                    const ItemEditContext& context) {
    if (std::optional<StoreError> problem = timesProblem(event.times)) return *problem;
    for (const StoreRecurrenceRule& rule : event.rules) {
        if (std::optional<StoreError> problem = ruleProblem(rule)) return *problem;
    }
    icsitem::initialiseLibical();
    SeriesEditor editor(context, nullptr);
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
    StoreResult<Tree> parsed = parseTree(text, uidOf(occurrence));
    if (!parsed.ok()) return parsed.error();
    return ItemSave(parsed.value(), context, occurrence, edit).run(span, newUid);
}

StoreResult<ItemTextChange> removedItemText(const QByteArray& text, const ItemEditContext& context,
                                            const StoreEvent& occurrence, StoreSpan span) {
    if (std::optional<StoreError> problem = occurrenceProblem(occurrence)) return *problem;
    StoreResult<Tree> parsed = parseTree(text, uidOf(occurrence));
    if (!parsed.ok()) return parsed.error();
    Tree& tree = parsed.value();
    SeriesEditor editor(context, occurrence.item.get());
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
