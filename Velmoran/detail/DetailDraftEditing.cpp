// The edits the detail card makes to its draft: focus, time pieces, typed readings, day
// steps and the recurrence panel. Each changes only the draft it is given.
#include "detail/DetailDraft.h"

namespace velmoran {
namespace {

// Keys the start and end marks in `unreadable` separately, so reading one side does not clear a
// failure of the other.
const QString& partKey(DetailTimePart part) {
    return part == DetailTimePart::start ? DetailDraft::startKey : DetailDraft::endKey;
}

// Filters by the same set that readDate uses, so a day step leaves the kind of notes a typed date
// would. Order is kept.
std::vector<InputAssumption> keptNotes(const std::vector<InputAssumption>& notes) {
    std::vector<InputAssumption> kept;
    for (const InputAssumption note : notes) {
        if (DetailDraft::keptReadingNotes().contains(note)) kept.push_back(note);
    }
    return kept;
}

}  // namespace

// Ends the digit entry in progress: pending digits and both piece warnings are dropped, so a
// caller that wants those digits must apply them first.
void DetailDraft::setFocus(std::optional<DetailRow> field, DetailTimePart part, TimePiece piece) {
    if (field == DetailRow::time) {
        // Moving between the hour, the minute, the start and the end keeps the first snapshot.
        // Escape therefore undoes the whole visit to the time row, not just the last piece.
        if (focus != DetailRow::time) timeSnapshot = TimeSnapshot{values.times, endNextDay};
    } else {
        timeSnapshot.reset();
    }
    // The refused recurrence row leaves no field focused, so a caller has to read `focus` back to
    // learn what it got.
    if (field == DetailRow::recurrence && !recurrence) field.reset();
    focus = field;
    timePart = part;
    timePiece = piece;
    pieceEntry = {};
    pieceWarning = false;
    pieceEqualWarning = false;
    if (field != DetailRow::recurrence) panelField.reset();
}

// Of the values, just the times can come back here. Edits to the title, location and other fields
// stay in the draft.
void DetailDraft::dropFocus(const Calendar& calendar, const QDateTime& now) {
    if (focus == DetailRow::time && timeSnapshot) {
        values.times = timeSnapshot->times;
        endNextDay = timeSnapshot->endNextDay;
        // The base may stem from the times just undone. Without it, the next alignToRule starts
        // from the restored ones.
        alignmentBase.reset();
    }
    timeSnapshot.reset();
    pieceEntry = {};
    pieceWarning = false;
    pieceEqualWarning = false;
    focus.reset();
    panelField.reset();
    // The texts are rewritten from `values` below, so no failed typing is left for the marks to
    // describe.
    unreadable.clear();
    refreshTimeTexts(calendar, now);
}

void DetailDraft::applyClockTime(DetailTimePart part, int hour, int minute,
                                 const Calendar& calendar, const QDateTime& now) {
    if (values.times.isAllDay()) return;
    TimePieceEditor editor;
    editor.part = part;
    const EventTimes times = editor.applyClockTime({hour, minute}, values.times, calendar);
    // Leaves before anything is assigned, so the old times and their texts stay beside the
    // warning.
    if (editor.equalWarning) {
        pieceEqualWarning = true;
        return;
    }
    values.times = times;
    // Compares calendar days, so an end at 00:30 after a 23:00 start raises the flag. A start edit
    // clears it.
    endNextDay =
        part == DetailTimePart::end && calendar.date(times.end) != calendar.date(times.start);
    unreadable.erase(partKey(part));
    // These times are now the user's own, and a later rule change must align from them and not
    // from an older base.
    alignmentBase.reset();
    refreshTimeTexts(calendar, now);
}

void DetailDraft::applyPieceInput(const TimePieceEntry& entry,
                                  const TimePieceEntry::Outcome& outcome, const Calendar& calendar,
                                  const QDateTime& now) {
    using Kind = TimePieceEntry::Outcome::Kind;
    // Stored before the outcome is handled, so the digits left pending stay in the draft even when
    // the typed character is rejected.
    pieceEntry = entry;
    switch (outcome.kind) {
        case Kind::waitForDigit:
            return;
        case Kind::moveToMinute:
            pieceWarning = pieceEqualWarning = false;
            timePiece = TimePiece::minute;
            return;
        case Kind::rejected:
            pieceWarning = true;
            return;
        case Kind::applyHere:
        case Kind::applyThenMinute:
            // Cleared before the time is applied, because applyClockTime may raise the equal
            // warning again and that one has to remain.
            pieceWarning = pieceEqualWarning = false;
            if (outcome.kind == Kind::applyThenMinute) timePiece = TimePiece::minute;
            applyClockTime(timePart, outcome.time.hour, outcome.time.minute, calendar, now);
            return;
    }
}

void DetailDraft::applyFinishedEntry(const std::optional<ClockTime>& time, const Calendar& calendar,
                                     const QDateTime& now) {
    // The digits are used up whether or not they made a time; with none, the times stay as they
    // were.
    pieceEntry = {};
    if (time) applyClockTime(timePart, time->hour, time->minute, calendar, now);
}

void DetailDraft::stepPiece(int steps, const Calendar& calendar, const QDateTime& now) {
    if (values.times.isAllDay()) return;
    // Pending digits were applied before the step; the editor has none to apply.
    TimePieceEditor editor;
    editor.part = timePart;
    editor.piece = timePiece;
    const std::optional<EventTimes> stepped = editor.step(values.times, calendar, steps);
    // A refused step also leaves the warnings and the alignment base alone.
    if (!stepped || *stepped == values.times) return;
    values.times = *stepped;
    endNextDay = timePart == DetailTimePart::end &&
                 calendar.date(stepped->start) != calendar.date(stepped->end);
    alignmentBase.reset();
    refreshTimeTexts(calendar, now);
    pieceWarning = pieceEqualWarning = false;
}

void DetailDraft::takeDateReading(const std::optional<DateFieldReading>& reading,
                                  const Calendar& calendar, const QDateTime& now) {
    if (!reading) {
        // An unreadable text changes no times; the mark stays until a reading succeeds, the days
        // are stepped or the focus is dropped.
        unreadable.insert(dateKey);
        return;
    }
    const TimesWithNotes read = readDate(*reading, values.times, calendar);
    values.times = read.times;
    dateNotes = read.notes;
    unreadable.erase(dateKey);
    endNextDay = false;
    // The old alignment is forgotten before alignToRule runs. A kept base would override the date
    // just read, and a kept `alignedStart` would stop `alignmentUnseen` from being raised if the
    // rule led to the same day again.
    alignmentBase.reset();
    alignedStart.reset();
    alignmentUnseen = false;
    alignToRule(calendar);
    refreshTimeTexts(calendar, now);
}

void DetailDraft::takeStartReading(const std::optional<DateFieldReading>& reading,
                                   const Calendar& calendar, const QDateTime& now) {
    // No reading and a reading without a clock time end the same way: the start is marked
    // unreadable.
    const std::optional<EventTimes> times =
        reading ? readStart(*reading, values.times, calendar) : std::nullopt;
    if (!times) {
        unreadable.insert(startKey);
        return;
    }
    values.times = *times;
    unreadable.erase(startKey);
    endNextDay = false;
    alignmentBase.reset();
    refreshTimeTexts(calendar, now);
}

void DetailDraft::takeEndReading(const std::optional<DateFieldReading>& reading,
                                 const Calendar& calendar, const QDateTime& now) {
    const std::optional<EndReading> read =
        reading ? readEnd(*reading, values.times, calendar) : std::nullopt;
    if (!read) {
        unreadable.insert(endKey);
        return;
    }
    values.times = read->times;
    endNextDay = read->endNextDay;
    unreadable.erase(endKey);
    alignmentBase.reset();
    refreshTimeTexts(calendar, now);
}

// A negative count moves the event back. The new day is aligned to an edited rule just as a typed
// date is, so the event may land further on than the steps alone would take it.
void DetailDraft::shiftDays(int steps, const Calendar& calendar, const QDateTime& now) {
    const TimesWithNotes moved = shifted(values.times, steps, calendar);
    values.times = moved.times;
    dateNotes = keptNotes(moved.notes);
    unreadable.erase(dateKey);
    alignmentBase.reset();
    alignedStart.reset();
    alignmentUnseen = false;
    alignToRule(calendar);
    refreshTimeTexts(calendar, now);
}

void DetailDraft::editRecurrence(const Calendar& calendar, const QDateTime& now,
                                 const RecurrenceChange& change) {
    if (!recurrence) return;
    // With a start already moved by the rule, the change sees the day the user chose, so
    // successive rule edits do not build on one another's shifts.
    const QDateTime start = alignmentBase ? alignmentBase->start : values.times.start;
    RecurrenceEditor edited = *recurrence;
    change(edited, start, calendar);
    recurrence = edited;
    // Alignment comes before the texts, which show the start it may have moved.
    alignToRule(calendar);
    refreshTimeTexts(calendar, now);
    refreshRecurrenceTexts(calendar, now);
}

void DetailDraft::focusRecurrencePanel(RecurrencePanelField field) {
    if (!recurrence) return;
    focus = DetailRow::recurrence;
    panelField = field;
}

void DetailDraft::applyRecurrenceNumber(const Calendar& calendar, RecurrencePanelField field,
                                        int value, const QDateTime& now) {
    if (!recurrence) return;
    if (field == RecurrencePanelField::count) {
        recurrence->setEndCount(value);
    } else {
        recurrence->setInterval(value);
    }
    // The recurrence texts are not refreshed here, since rewriting them would replace what is
    // being typed. The time texts follow the aligned start.
    alignToRule(calendar);
    refreshTimeTexts(calendar, now);
}

}  // namespace velmoran
