// The quick-add forms of the month grid and the week grid as one model: reading a form,
// mirroring its values into the grid, its field editing, time pieces, locks, keys and save.
// Every operation names the form by its surface; the forms themselves live in their homes
// (the quick-add flow's month quick add, the event writer's week draft), reached through
// QuickAddHost. The model keeps no state: each call reads the homes afresh, and each change
// is written back by one rule (writeForm): read the home again, change that copy, store it
// through the home's setter, which announces only a real change. Main thread only.
//
//     QuickFormModel model(app);
//     model.focusQuickField(QuickSurface::month, QuickFocus::timeStart);  // opens the pieces
//     model.insertQuickPieceText(QuickSurface::month, "14");  // locks the clock at 14:00
//     model.handleQuickFieldKey(QuickSurface::month, KeyTextField::Key::enter(false));
//     // the save runs on the next turn of the event loop
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "detail/TimePieceEditor.h"
#include "detail/TimePieceField.h"
#include "input/KeyTextFieldKey.h"
#include "quickadd/QuickAddHost.h"
#include "quickadd/QuickFormState.h"
#include "quickadd/QuickValues.h"

namespace velmoran {

class QuickFormModel : public QObject {
    Q_OBJECT

public:
    // `host` outlives the model.
    explicit QuickFormModel(QuickAddHost& host, QObject* parent = nullptr);

    // ---- reading a form ----

    // The inputs of the surface's form; none when it has no form.
    [[nodiscard]] std::optional<QuickRaw> quickRaw(QuickSurface surface) const;
    // The form's values; without a form, those of an empty month form on today.
    [[nodiscard]] QuickValues quickValues(QuickSurface surface) const;
    // What the views read; none when the surface has no form. Computed afresh on every call.
    [[nodiscard]] std::optional<QuickSnapshot> quickSnapshot(QuickSurface surface) const;
    // The values' days are not on the grid shown now (the draft's week for the week form).
    [[nodiscard]] bool quickOutsideScreen(QuickSurface surface, const QuickValues& values) const;
    // Mirrors the form's values into the grid: the marked days of the month form, the block,
    // title and calendar of the week draft.
    void syncQuickShown(QuickSurface surface);
    // A form holds typed text (untrimmed) or a lock; the month form is asked first.
    [[nodiscard]] bool quickAddHasInput() const;
    // One "quickAdd.form" journal line for each row that became locked or unlocked, in row
    // order; a lock that changes its value only writes nothing.
    void journalQuickFormField(const QuickLocks& before, const QuickLocks& after);
    // The writable calendars, in the schedule's order; none without full access.
    [[nodiscard]] std::vector<CalendarInfo> quickCalendarChoices() const;

    // ---- the time pieces of an open time field; false without a form, without open
    // pieces or on an all-day form ----

    // Applies the digit typed and not yet applied.
    bool commitQuickPieces(QuickSurface surface);
    // Up (+1) and Down (−1), a picker row (its offset from the middle), scrolling.
    bool stepQuickPiece(QuickSurface surface, int steps);
    // Typed or pasted text.
    bool insertQuickPieceText(QuickSurface surface, const QString& text);
    // A click on a piece, or on an hour or minute of the closed time row.
    void selectQuickTimePiece(QuickSurface surface, DetailTimePart part, TimePiece piece);
    // Return in a piece, or a click elsewhere on the form: keeps the lock, back to the line.
    void finishQuickPieces(QuickSurface surface);
    // A special key of a piece field; whether it was used.
    bool handleQuickPieceKey(QuickSurface surface, TimePieceField::Key key);

    // ---- field editing ----

    // Commits the field that had the focus (an unreadable edit is dropped) and loads the new
    // field's text; a time field of a timed form opens into pieces at the hour.
    void focusQuickField(QuickSurface surface, QuickFocus focus);
    void setQuickEditText(QuickSurface surface, const QString& text);
    // Locks the focused field's row to its edited text; false, with `editFailed` set, when
    // the text does not read as what the field holds.
    bool readQuickDateField(QuickSurface surface);
    // Commits and closes the focused field (the typed line changed).
    void endQuickFieldEdit(QuickSurface surface);
    // Reloads the focused field's text from the values.
    void refreshQuickEditText(QuickSurface surface);
    // Tab and Shift-Tab, wrapping around; an unreadable edit is dropped.
    void moveQuickFocus(QuickSurface surface, bool forward);
    // Leaves a field (restoring the clock the pieces began with), or on the line closes the
    // month form or cancels the week draft; false when the surface has no form.
    bool handleQuickEscape(QuickSurface surface);

    // ---- locks, calendar choice, keys ----

    void setQuickAllDay(QuickSurface surface, bool allDay);
    void lockQuickCalendar(QuickSurface surface, const QString& calendarID);
    // The revert control of a row: the row shows the reading of the line again.
    void unlockQuickRow(QuickSurface surface, QuickRow row);
    // A key of the typed line or of a field editor; whether it was handled.
    bool handleQuickFieldKey(QuickSurface surface, KeyTextField::Key key);
    // Starts the host's save of the form on the next turn of the event loop and returns.
    void saveQuickForm(QuickSurface surface);

private:
    using FormChange = std::function<void(QuickFormState&)>;
    using PiecesEdit = std::function<std::optional<EventTimes>(TimePieceEditor&, const EventTimes&,
                                                               const Calendar&)>;

    [[nodiscard]] QuickValues valuesOf(const std::optional<QuickRaw>& raw) const;
    // The write-back rule; dropped when the home takes no write.
    void writeForm(QuickSurface surface, const FormChange& change);
    // Stores new locks, journals the rows they lock or unlock, and mirrors the values.
    void writeLocks(QuickSurface surface, const QuickLocks& before, const QuickLocks& after);
    // What the field of `focus` shows for the values; empty for the line, switch and list.
    [[nodiscard]] QString valueText(QuickFocus focus, const QuickValues& values) const;
    // The locks a committed field edit gives; none when its text cannot be read.
    [[nodiscard]] std::optional<QuickLocks> editedLocks(const QuickSnapshot& snapshot) const;
    [[nodiscard]] std::optional<QuickClock> editedClock(const QuickSnapshot& snapshot) const;
    bool editQuickPieces(QuickSurface surface, const PiecesEdit& edit);

    QuickAddHost& host_;
};

}  // namespace velmoran
