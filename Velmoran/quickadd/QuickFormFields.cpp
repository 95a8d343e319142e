// Field editing of the quick-add forms: the focus, the text a field starts with, committing a
// typed field into a lock, Tab and Escape.
#include <algorithm>

#include "calendar/EventTexts.h"
#include "detail/TimePieces.h"
#include "foundation/Log.h"
#include "foundation/TimeStyle.h"
#include "foundation/WallTime.h"
#include "input/CoreBridge.h"
#include "input/CoreDateFieldReader.h"
#include "quickadd/QuickFormModel.h"

namespace velmoran {
namespace {

bool isTimeFocus(QuickFocus focus) {
    return focus == QuickFocus::timeStart || focus == QuickFocus::timeEnd;
}

// An end after midnight is held as minutes past 1440, so the hour wraps: 1500 shows as 1:00, not
// 25:00.
QString clockText(int minutes) {
    return formatClockTime((minutes / 60) % 24, minutes % 60, uses24HourClock());
}

// The reading of a typed date or time field; none, after logging a failure of the core,
// when the text cannot be read.
std::optional<DateFieldReading> readField(const QString& text, const QDateTime& now,
                                          const Calendar& calendar) {
    auto read = CoreDateFieldReader::read(text, now, calendar);
    if (!read.ok()) {
        // Logs the kind of the error and leaves the typed text out of the log.
        Log::input().error(QStringLiteral("date field read failed kind=%1")
                               .arg(CoreBridge::errorKind(read.error())));
        return std::nullopt;
    }
    return read.value();
}

// Where the calendar of the values stands among the choices; 0 when it is not there.
int listIndexOf(const std::optional<QString>& calendarID,
                const std::vector<CalendarInfo>& choices) {
    if (!calendarID) return 0;
    const auto found = std::find_if(choices.cbegin(), choices.cend(),
                                    [&](const CalendarInfo& c) { return c.id == *calendarID; });
    return found == choices.cend() ? 0 : static_cast<int>(found - choices.cbegin());
}

}  // namespace

// Serves two purposes: it fills a field on focus, and readQuickDateField compares the typed text
// with it to see whether the field was changed. Both need the same formatting, so a change here
// affects what counts as an edit. The focuses without a text field of their own give an empty
// string.
QString QuickFormModel::valueText(QuickFocus focus, const QuickValues& values) const {
    const Calendar calendar = host_.calendar();
    const int currentYear = calendar.date(host_.now()).year();
    switch (focus) {
        case QuickFocus::title:
            return values.title;
        case QuickFocus::dateStart:
            return dateLineText(values.first, calendar, currentYear);
        case QuickFocus::dateEnd:
            return dateLineText(values.last, calendar, currentYear);
        case QuickFocus::timeStart:
            return clockText(values.clock.start);
        case QuickFocus::timeEnd:
            return clockText(values.clock.end);
        case QuickFocus::text:
        case QuickFocus::allDay:
        case QuickFocus::calendar:
            break;
    }
    return {};
}

void QuickFormModel::focusQuickField(QuickSurface surface, QuickFocus focus) {
    const std::optional<QuickRaw> raw = quickRaw(surface);
    if (!raw || raw->isSaving) return;
    // Commits the field being left. The result is ignored: text that cannot be read is dropped and
    // the focus moves anyway.
    if (raw->form.focus != focus) readQuickDateField(surface);
    // Taken after the commit, so that the new field starts from values that include the lock just
    // written.
    const std::optional<QuickSnapshot> snapshot = quickSnapshot(surface);
    if (!snapshot) return;
    const QString text = valueText(focus, snapshot->values);
    const int listIndex = listIndexOf(snapshot->values.calendarID, quickCalendarChoices());
    const bool opensPieces = isTimeFocus(focus) && !snapshot->values.clock.allDay;
    writeForm(surface, [&](QuickFormState& form) {
        // Kept before the focus is overwritten; the origin clock below depends on where the focus
        // came from.
        const QuickFocus old = form.focus;
        form.focus = focus;
        if (!isTimeFocus(focus)) {
            form.pieces.reset();
            form.piecesOriginClock.reset();
        }
        form.editText = text;
        form.editFailed = false;
        form.listIndex = listIndex;
        if (opensPieces) {
            // Remembers the clock lock, possibly none, on entering the time fields from elsewhere.
            // Moving between start and end leaves it alone, so Escape undoes the edits of both
            // fields together.
            if (!isTimeFocus(old)) form.piecesOriginClock = form.locks.clock;
            TimePieceEditor editor;
            editor.part =
                focus == QuickFocus::timeStart ? DetailTimePart::start : DetailTimePart::end;
            editor.piece = TimePiece::hour;
            form.pieces = editor;
        }
        // One of the two counters goes up even when the focus stays on the same field.
        if (focus == QuickFocus::text) {
            ++form.textFocusToken;
        } else {
            ++form.fieldFocusToken;
        }
    });
}

// Takes the typing without reading it; the locks stay as they are until readQuickDateField runs. A
// failure mark goes away with the next change of the text.
void QuickFormModel::setQuickEditText(QuickSurface surface, const QString& text) {
    writeForm(surface, [&](QuickFormState& form) {
        form.editText = text;
        form.editFailed = false;
    });
}

std::optional<QuickClock> QuickFormModel::editedClock(const QuickSnapshot& snapshot) const {
    const QuickClock& clock = snapshot.values.clock;
    if (clock.allDay) return std::nullopt;
    const Calendar calendar = host_.calendar();
    const auto reading = readField(snapshot.form.editText, host_.now(), calendar);
    // Text that reads as a date alone, or as all-day, gives no clock.
    if (!reading || !reading->timeSpecified || reading->times.isAllDay()) return std::nullopt;
    const ClockTime typed = hourMinute(reading->times.start, calendar);
    const int m = typed.hour * 60 + typed.minute;
    if (snapshot.form.focus == QuickFocus::timeEnd) {
        // An end at or before the start belongs to the next day. With a start of 1320 (22:00),
        // typing 01:00 gives 60 + 1440 = 1500; typing 22:00 gives a full day.
        return QuickClock{false, clock.start, m <= clock.start ? m + minutesPerDay : m};
    }
    // A new start moves the block and keeps its length: 540 to 600 with 14:00 typed becomes 840 to
    // 900.
    return QuickClock{false, m, m + (clock.end - clock.start)};
}

// Builds the new locks on a copy and writes nothing. None means the text could not be read as what
// the field needs; a title is taken as typed, even when empty.
std::optional<QuickLocks> QuickFormModel::editedLocks(const QuickSnapshot& snapshot) const {
    QuickLocks locks = snapshot.form.locks;
    switch (snapshot.form.focus) {
        case QuickFocus::title:
            locks.title = snapshot.form.editText;
            return locks;
        case QuickFocus::dateStart:
        case QuickFocus::dateEnd: {
            const Calendar calendar = host_.calendar();
            const auto reading = readField(snapshot.form.editText, host_.now(), calendar);
            // Text that names a time but no date is refused, so it cannot lock a day the user did
            // not type.
            if (!reading || !reading->dateSpecified) return std::nullopt;
            const QDateTime day = calendar.startOfDay(reading->times.start);
            if (!snapshot.isRange) {
                locks.days = QuickDays{day, day};
                return locks;
            }
            // The end not being edited comes from the current values. If the typed day passes it,
            // the two swap: 14 to 16 with 20 typed as the start becomes 16 to 20.
            QuickDays days{snapshot.values.first, snapshot.values.last};
            (snapshot.form.focus == QuickFocus::dateStart ? days.first : days.last) = day;
            if (days.last < days.first) std::swap(days.first, days.last);
            locks.days = days;
            return locks;
        }
        case QuickFocus::timeStart:
        case QuickFocus::timeEnd: {
            const std::optional<QuickClock> clock = editedClock(snapshot);
            if (!clock) return std::nullopt;
            locks.clock = clock;
            return locks;
        }
        case QuickFocus::text:
        case QuickFocus::allDay:
        case QuickFocus::calendar:
            break;
    }
    return locks;
}

// Commits the focused field into the locks. False means the text could not be read: the locks are
// untouched and editFailed is set. True also covers the cases with nothing to commit.
bool QuickFormModel::readQuickDateField(QuickSurface surface) {
    const std::optional<QuickSnapshot> snapshot = quickSnapshot(surface);
    if (!snapshot) return true;
    const QuickFocus focus = snapshot->form.focus;
    if (focus == QuickFocus::text || focus == QuickFocus::allDay || focus == QuickFocus::calendar) {
        return true;
    }
    // While the piece editor is open, the time is in its pieces and not in editText, so the commit
    // goes through commitQuickPieces.
    if (snapshot->form.pieces && isTimeFocus(focus)) {
        commitQuickPieces(surface);
        return true;
    }
    // An untouched field is not locked, so merely tabbing through it does not pin a value that
    // came from the typed line.
    if (snapshot->form.editText == valueText(focus, snapshot->values)) return true;
    const std::optional<QuickLocks> locks = editedLocks(*snapshot);
    if (!locks) {
        writeForm(surface, [](QuickFormState& form) { form.editFailed = true; });
        return false;
    }
    writeForm(surface, [&](QuickFormState& form) {
        form.locks = *locks;
        form.editFailed = false;
    });
    // The snapshot predates the write and supplies the old locks for the journal.
    journalQuickFormField(snapshot->form.locks, *locks);
    syncQuickShown(surface);
    return true;
}

void QuickFormModel::endQuickFieldEdit(QuickSurface surface) {
    const std::optional<QuickRaw> raw = quickRaw(surface);
    if (!raw || raw->form.focus == QuickFocus::text) return;
    // Has to run before returnToLine, since it goes by the focus and text still in the form.
    // Unreadable text is given up and the earlier locks stay.
    readQuickDateField(surface);
    writeForm(surface, [](QuickFormState& form) { form.returnToLine(); });
}

// Replaces the edit text with the focused field's current value, dropping typing that was not
// committed. Focus and locks are not touched.
void QuickFormModel::refreshQuickEditText(QuickSurface surface) {
    const std::optional<QuickSnapshot> snapshot = quickSnapshot(surface);
    if (!snapshot) return;
    const QString text = valueText(snapshot->form.focus, snapshot->values);
    writeForm(surface, [&](QuickFormState& form) {
        form.editText = text;
        form.editFailed = false;
    });
}

void QuickFormModel::moveQuickFocus(QuickSurface surface, bool forward) {
    const std::optional<QuickSnapshot> snapshot = quickSnapshot(surface);
    if (!snapshot) return;
    // An unreadable field does not hold the focus: the mark is cleared and the move goes on.
    if (!readQuickDateField(surface)) {
        writeForm(surface, [](QuickFormState& form) { form.editFailed = false; });
    }
    const std::vector<QuickFocus> order =
        quickFocusOrder(snapshot->isRange, !snapshot->isRange, !quickCalendarChoices().empty());
    const auto at = std::find(order.cbegin(), order.cend(), snapshot->form.focus);
    const int n = static_cast<int>(order.size());
    // A focus that is not in the order counts as the first entry.
    const int i = at == order.cend() ? 0 : static_cast<int>(at - order.cbegin());
    // Wraps at both ends. With five entries, going back from 0 gives (0 + 5 - 1) % 5 = 4, and
    // going forward from 4 gives 0; adding n keeps the left side from turning negative.
    focusQuickField(surface,
                    order[static_cast<std::size_t>(forward ? (i + 1) % n : (i + n - 1) % n)]);
}

// Steps back one level: from a field to the line, from the line to closing the form. Unlike
// endQuickFieldEdit it commits nothing. False means there was no form to act on.
bool QuickFormModel::handleQuickEscape(QuickSurface surface) {
    const std::optional<QuickRaw> raw = quickRaw(surface);
    if (!raw) return false;
    if (raw->form.focus == QuickFocus::text) {
        if (surface == QuickSurface::week) {
            host_.weekHome().cancel();
        } else if (!host_.savingMonthQuickAdd()) {
            host_.setMonthQuickAdd(std::nullopt);
        }
        return true;
    }
    const bool hadPieces = raw->form.pieces.has_value();
    const std::optional<QuickClock> origin = raw->form.piecesOriginClock;
    writeForm(surface, [&](QuickFormState& form) {
        // Takes back the piece edits made since the time fields were entered. An origin of none
        // removes the lock, so the time follows the line again.
        if (hadPieces) form.locks.clock = origin;
        form.returnToLine();
        ++form.textFocusToken;
    });
    if (hadPieces) {
        // Rebuilds the locks as they stand after the write, since raw was taken before it and
        // still holds the edited clock for the journal to compare.
        QuickLocks restored = raw->form.locks;
        restored.clock = origin;
        journalQuickFormField(raw->form.locks, restored);
        syncQuickShown(surface);
    }
    return true;
}

}  // namespace velmoran
