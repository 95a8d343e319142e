// The direct lock changes of a quick-add form (the all-day switch, the calendar list, a row's
// revert control), the keys of its line and field editors, and its save.
#include <QMetaObject>
#include <algorithm>

#include "foundation/NextTurn.h"
#include "quickadd/QuickFormModel.h"

namespace velmoran {

// Locks the clock row to the new mode together with the minutes on show, so switching there and
// back keeps the times. A span of days, or a form already in the requested mode, is left untouched
// and gets no lock.
void QuickFormModel::setQuickAllDay(QuickSurface surface, bool allDay) {
    const std::optional<QuickSnapshot> snapshot = quickSnapshot(surface);
    if (!snapshot || snapshot->isRange || snapshot->values.clock.allDay == allDay) return;
    // An edit still open in the focused field is committed first, so that it reaches the locks
    // copied below. When its text cannot be read, only the failure flag is cleared and the switch
    // goes ahead.
    if (!readQuickDateField(surface)) {
        writeForm(surface, [](QuickFormState& form) { form.editFailed = false; });
    }
    // Read again because the commit above may have changed locks and values. Building on the first
    // snapshot would write the old locks back over that edit.
    const std::optional<QuickSnapshot> now = quickSnapshot(surface);
    if (!now) return;
    const QuickValues& values = now->values;
    QuickLocks locks = now->form.locks;
    locks.clock = QuickClock{allDay, values.clock.start, values.clock.end};
    // A timed form reached from several days shrinks to its first day: values from the 3rd to the
    // 5th lock the date row to the 3rd and the 3rd.
    if (!allDay && values.first != values.last) locks.days = QuickDays{values.first, values.first};
    // Open pieces edit the clock that is being replaced, so they close in the same write and the
    // token asks for the text field to take the keys.
    const bool closesPieces = now->form.pieces.has_value();
    writeForm(surface, [&](QuickFormState& form) {
        form.locks = locks;
        if (!closesPieces) return;
        form.returnToLine();
        ++form.textFocusToken;
    });
    // Compared with the locks read after the field commit, so the journal gets the rows this
    // switch itself locks.
    journalQuickFormField(now->form.locks, locks);
    syncQuickShown(surface);
    refreshQuickEditText(surface);
}

void QuickFormModel::lockQuickCalendar(QuickSurface surface, const QString& calendarID) {
    const std::optional<QuickSnapshot> snapshot = quickSnapshot(surface);
    if (!snapshot) return;
    QuickLocks locks = snapshot->form.locks;
    locks.calendarID = calendarID;
    writeLocks(surface, snapshot->form.locks, locks);
}

void QuickFormModel::unlockQuickRow(QuickSurface surface, QuickRow row) {
    const std::optional<QuickSnapshot> snapshot = quickSnapshot(surface);
    // A row that is not locked ends here, without a write or a journal line.
    if (!snapshot || !snapshot->form.locks.isLocked(row)) return;
    QuickLocks locks = snapshot->form.locks;
    switch (row) {
        case QuickRow::title:
            locks.title.reset();
            break;
        case QuickRow::date:
            locks.days.reset();
            break;
        case QuickRow::time:
            locks.clock.reset();
            break;
        case QuickRow::calendar:
            locks.calendarID.reset();
            break;
    }
    writeLocks(surface, snapshot->form.locks, locks);
    // The focused field may still hold the text of the lock just removed, so it is loaded again
    // from the new values.
    refreshQuickEditText(surface);
}

bool QuickFormModel::handleQuickFieldKey(QuickSurface surface, KeyTextField::Key key) {
    using Kind = KeyTextField::Key::Kind;
    const std::optional<QuickSnapshot> snapshot = quickSnapshot(surface);
    if (!snapshot) return false;
    const QuickFocus focus = snapshot->form.focus;
    switch (key.kind) {
        case Kind::tab:
        case Kind::backtab:
            moveQuickFocus(surface, key.kind == Kind::tab);
            return true;
        case Kind::escape:
            return handleQuickEscape(surface);
        case Kind::up:
        case Kind::down: {
            // On the typed line the arrows are reported as unhandled. In the other fields they are
            // used up without effect, and in the calendar list they move the highlight.
            if (focus == QuickFocus::text) return false;
            if (focus != QuickFocus::calendar) return true;
            const int count = static_cast<int>(quickCalendarChoices().size());
            const int moved = snapshot->form.listIndex + (key.kind == Kind::down ? 1 : -1);
            // The highlight stops at the ends: with three choices, down from 2 stays at 2. The
            // empty list is handled apart because std::clamp needs an upper bound no lower than
            // the lower one, and here it would be -1.
            const int index = count == 0 ? 0 : std::clamp(moved, 0, count - 1);
            writeForm(surface, [index](QuickFormState& form) { form.listIndex = index; });
            return true;
        }
        case Kind::enter:
            if (focus == QuickFocus::calendar) {
                const std::vector<CalendarInfo> choices = quickCalendarChoices();
                const int index = snapshot->form.listIndex;
                // The list is read afresh and may have become shorter since the highlight was set,
                // so the index is checked before use. With no matching row, Enter saves without
                // locking a calendar.
                if (index >= 0 && index < static_cast<int>(choices.size())) {
                    lockQuickCalendar(surface, choices[static_cast<std::size_t>(index)].id);
                }
            }
            saveQuickForm(surface);
            return true;
    }
    return false;
}

void QuickFormModel::saveQuickForm(QuickSurface surface) {
    // Only the surface is captured, not a snapshot, so the pending save freezes no form contents.
    // The calendar lock set by Enter is already stored when the commit runs.
    onNextTurn(this, [this, surface] {
        if (surface == QuickSurface::month) {
            host_.commitMonthQuickAdd();
        } else {
            host_.commitWeekQuick();
        }
    });
}

}  // namespace velmoran
