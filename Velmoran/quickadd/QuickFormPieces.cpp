// The time pieces of a quick-add form's open time field: digits, steps and typed text that
// lock the form's clock, clicks on pieces, finishing, and the piece field's keys.
#include "foundation/TimeStyle.h"
#include "quickadd/QuickFormModel.h"

namespace velmoran {
namespace {

// Keeps the form's focus in step with the editor's part; code that changes one has to set the
// other through this.
QuickFocus timeFocus(DetailTimePart part) {
    return part == DetailTimePart::start ? QuickFocus::timeStart : QuickFocus::timeEnd;
}

// The editor pointed at one piece, with nothing pending and no warning.
void pointAt(TimePieceEditor& pieces, DetailTimePart part, TimePiece piece) {
    pieces.part = part;
    pieces.piece = piece;
    // Clears a digit that is still waiting, so a caller with pieces already open applies it first.
    pieces.entry = {};
    pieces.warning = false;
    pieces.equalWarning = false;
}

}  // namespace

// The shared path of digits, steps and typed text: the edit works on a copy of the editor and may
// return new event times, which become the clock lock. True means the pieces were open on a timed
// form, not that the clock changed.
bool QuickFormModel::editQuickPieces(QuickSurface surface, const PiecesEdit& edit) {
    const std::optional<QuickSnapshot> snapshot = quickSnapshot(surface);
    if (!snapshot || !snapshot->form.pieces || snapshot->values.clock.allDay) return false;
    const Calendar calendar = host_.calendar();
    TimePieceEditor editor = *snapshot->form.pieces;
    const std::optional<EventTimes> times = edit(editor, snapshot->values.times, calendar);
    // The editor is stored even when no times came back, since its pending entry and warnings have
    // to survive until the next key.
    writeForm(surface, [&](QuickFormState& form) { form.pieces = editor; });
    if (!times) return true;
    // Minutes count from the form's first day, so an end at 00:45 on the following day becomes
    // 1485 and not 45.
    const QuickClock clock = QuickClock::of(*times, snapshot->values.first, calendar);
    const QuickClock& current = snapshot->values.clock;
    // An edit that lands on the minutes already shown leaves the locks alone, so passing through
    // the pieces does not lock a row that still follows the typed line.
    if (!times->isAllDay() && clock.start == current.start && clock.end == current.end) {
        return true;
    }
    QuickLocks locks = snapshot->form.locks;
    locks.clock = clock;
    // The write above changed only the pieces, so the locks of the snapshot still hold. This
    // second write reads the form again and thereby keeps the stored editor.
    writeLocks(surface, snapshot->form.locks, locks);
    return true;
}

// Called before a piece is left by arrow, Tab, click or Return, because pointing at another piece
// or returning to the line discards a digit not yet applied.
bool QuickFormModel::commitQuickPieces(QuickSurface surface) {
    return editQuickPieces(
        surface, [](TimePieceEditor& editor, const EventTimes& times, const Calendar& calendar) {
            return editor.applyEntry(times, calendar, uses24HourClock());
        });
}

bool QuickFormModel::stepQuickPiece(QuickSurface surface, int steps) {
    return editQuickPieces(surface, [steps](TimePieceEditor& editor, const EventTimes& times,
                                            const Calendar& calendar) {
        return editor.step(times, calendar, steps, uses24HourClock());
    });
}

bool QuickFormModel::insertQuickPieceText(QuickSurface surface, const QString& text) {
    return editQuickPieces(surface, [&text](TimePieceEditor& editor, const EventTimes& times,
                                            const Calendar& calendar) {
        return std::optional(editor.insert(text, times, calendar, uses24HourClock()));
    });
}

void QuickFormModel::selectQuickTimePiece(QuickSurface surface, DetailTimePart part,
                                          TimePiece piece) {
    const std::optional<QuickSnapshot> snapshot = quickSnapshot(surface);
    if (!snapshot || snapshot->isSaving || snapshot->values.clock.allDay) return;
    if (!snapshot->form.pieces) {
        // Opening the field places the editor at the hour, so a second write moves it to the piece
        // clicked. The pieces are checked again there because the focus change may have left none
        // open.
        focusQuickField(surface, timeFocus(part));
        writeForm(surface, [&](QuickFormState& form) {
            if (form.pieces) pointAt(*form.pieces, part, piece);
        });
        return;
    }
    commitQuickPieces(surface);
    writeForm(surface, [&](QuickFormState& form) {
        form.focus = timeFocus(part);
        if (form.pieces) pointAt(*form.pieces, part, piece);
        // Clicking the piece already selected could leave the form equal to its old state, and an
        // equal form is not announced. The raised token makes it differ, so the views take the
        // focus again.
        ++form.fieldFocusToken;
    });
}

void QuickFormModel::finishQuickPieces(QuickSurface surface) {
    const std::optional<QuickSnapshot> snapshot = quickSnapshot(surface);
    if (!snapshot || !snapshot->form.pieces) return;
    // Has to come before the return to the line, which drops the editor along with any digit
    // waiting in it.
    commitQuickPieces(surface);
    writeForm(surface, [](QuickFormState& form) {
        form.returnToLine();
        ++form.textFocusToken;
    });
}

bool QuickFormModel::handleQuickPieceKey(QuickSurface surface, TimePieceField::Key key) {
    using Key = TimePieceField::Key;
    const bool clock24 = uses24HourClock();
    switch (key) {
        case Key::left:
        case Key::right:
            commitQuickPieces(surface);
            writeForm(surface, [&](QuickFormState& form) {
                // The check covers a form without open pieces; the arrow key then counts as used
                // although nothing moves.
                if (form.pieces) form.pieces->movePiece(key == Key::right, clock24);
            });
            return true;
        case Key::up:
            return stepQuickPiece(surface, 1);
        case Key::down:
            return stepQuickPiece(surface, -1);
        case Key::tab:
        case Key::backtab: {
            const bool forward = key == Key::tab;
            commitQuickPieces(surface);
            // Taken after the commit, so the editor copied below already contains the applied
            // digit. An earlier copy would put the old entry back when it is stored.
            const std::optional<QuickSnapshot> snapshot = quickSnapshot(surface);
            if (!snapshot || !snapshot->form.pieces) return true;
            TimePieceEditor editor = *snapshot->form.pieces;
            // When the tab leaves the pieces altogether, the form's own Tab order takes over and
            // this copy is discarded. Otherwise the copy is stored, with the focus following the
            // part it moved to.
            if (editor.tab(forward, clock24)) {
                moveQuickFocus(surface, forward);
                return true;
            }
            writeForm(surface, [&](QuickFormState& form) {
                form.pieces = editor;
                form.focus = timeFocus(editor.part);
                ++form.fieldFocusToken;
            });
            return true;
        }
        case Key::escape:
            return handleQuickEscape(surface);
        case Key::enter:
            finishQuickPieces(surface);
            return true;
    }
    return false;
}

}  // namespace velmoran
