// The panel's and the floating input's keys before the focused control sees them: which overlay
// owns a key (the month picker, a card inside a search answer, the day list, the detail card or
// the month grid), what each does with it, and what the card's keyboard stops stand for.
//
// Key codes arrive as AppShortcut reads them (X11 key codes); the named keys are compared by
// their position, as the month keys are.
#include "app/PanelKeys.h"

#include <QPointer>
#include <algorithm>

#include "app/CardFlow.h"
#include "app/PanelPopovers.h"
#include "calendar/ScheduleModel.h"
#include "foundation/AppShortcut.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"
#include "layout/MonthKeyNav.h"

namespace velmoran {
namespace {

namespace Code = MonthKeyCode;

// Keypad and group switch flags are left out on purpose: they say where a key sits or which layout
// is on, not that a modifier is held.
constexpr Qt::KeyboardModifiers anyModifier =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
// Shift is missing here, so that Shift+Tab can still count as a Tab that steps backwards.
constexpr Qt::KeyboardModifiers commandModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// One key press: its position, and which modifiers are held.
struct KeyPress {
    quint16 position = Code::unknown;
    Qt::KeyboardModifiers modifiers;

    // Masking the flags lets keypad keys count as plain. Keypad Enter comes with
    // Qt::KeypadModifier, which the mask removes, so modifiers is empty and plain() is true.
    KeyPress(quint16 keyCode, Qt::KeyboardModifiers flags)
        : position(monthKeyCode(keyCode)), modifiers(flags & anyModifier) {}

    [[nodiscard]] bool plain() const { return !modifiers; }
    // True for Tab and Shift+Tab, false for Ctrl+Tab.
    [[nodiscard]] bool plainButShift() const { return !(modifiers & commandModifiers); }
    [[nodiscard]] bool shift() const { return modifiers & Qt::ShiftModifier; }
    [[nodiscard]] bool isReturn() const {
        return position == Code::returnKey || position == Code::keypadEnter;
    }
    [[nodiscard]] bool isTab() const { return position == Code::tab; }
    [[nodiscard]] bool isArrow() const { return position == Code::up || position == Code::down; }
    [[nodiscard]] bool isDelete() const {
        return position == Code::backspace || position == Code::forwardDelete;
    }
};

}  // namespace

// Picks one owner for the key by a fixed order: picker, search card, day list, month grid, then
// detail card. True means the key is used up; false leaves it to the focused control. The order
// matters, because a day list can lie under a card and the grid may take keys only when neither is
// there.
bool PanelKeys::handlePanelKey(quint16 keyCode, const QString& characters,
                               Qt::KeyboardModifiers modifiers, bool focusNeutral) {
    // The open picker keeps every key, whatever else is open.
    if (context_.popovers.picker()) {
        return context_.popovers.handlePickerKey(monthKeyCode(keyCode), modifiers);
    }
    const std::optional<DetailModel::Card>& card = context_.detail.card();
    // A search card can belong to the other surface. The panel then leaves the key alone and does
    // not act on a card it does not show.
    if (card && card->via == DetailModel::Via::search) {
        if (!context_.cards.showsSearchDetail(InputKeys::Surface::panel)) return false;
        return handleSearchDetailKey(keyCode, characters, modifiers);
    }
    if (!card && context_.cards.dayList() && !context_.cards.dayList()->showingDetail) {
        return handleDayListKey(keyCode, characters, modifiers);
    }
    // The keypad flag is taken off so that the month keys see a keypad arrow as a plain one. A day
    // list that is showing a detail while no card is set gets past this test too, and the card
    // handler below then returns false.
    if (!card && !context_.cards.dayList()) {
        const MonthKeyPress press{monthKeyCode(keyCode), characters,
                                  modifiers & ~Qt::KeypadModifier};
        return context_.handleMonthKey(press, focusNeutral);
    }
    return handleDetailCardKey(keyCode, characters, modifiers, false);
}

// Checks the card itself, so it can be called without going through handlePanelKey. Opening the
// calendar app is tried first, but not during an edit or a confirmation, where the same keys may
// mean something else.
bool PanelKeys::handleSearchDetailKey(quint16 keyCode, const QString& characters,
                                      Qt::KeyboardModifiers modifiers) {
    const std::optional<DetailModel::Card>& card = context_.detail.card();
    if (!card || card->via != DetailModel::Via::search) return false;
    const KeyPress key(keyCode, modifiers);
    const bool editing = card->edit.has_value();
    const bool confirming = card->confirm.has_value();
    if (!editing && !confirming &&
        matches(AppShortcut::openInCalendarApp, keyCode, characters, modifiers)) {
        return context_.cards.openDetailInCalendarApp();
    }
    if (key.position == Code::escape && key.plain()) {
        // A focused field of the edit form takes its own Escape.
        if (editing && !confirming && card->edit->focus) {
            // With a field focused and no confirmation, this call finds nothing to do with Escape
            // and returns false, which lets the key reach the field.
            return handleDetailCardKey(keyCode, characters, modifiers, true);
        }
        return context_.cards.handleEscape();
    }
    if (editing || confirming) return handleDetailCardKey(keyCode, characters, modifiers, true);
    // Return acts on the marked stop, and without one starts editing the title. It is used up even
    // when the event cannot be edited, so it never falls through to the control behind the card.
    if (key.isReturn() && key.plain()) {
        if (const std::optional<DetailViewStop> stop = context_.detail.viewStop()) {
            return activateViewStop(*stop);
        }
        if (context_.detail.canEdit()) context_.detail.beginEdit(DetailRow::title);
        return true;
    }
    if (key.isTab() && key.plainButShift()) return context_.detail.moveViewStop(!key.shift());
    // Up and Down are used up without effect, so they do not go on to the focused control while
    // the card is read.
    if (key.isArrow()) return true;
    if (matches(AppShortcut::detailDelete, keyCode, characters, modifiers)) {
        (void)context_.detail.requestDelete();
        return true;
    }
    return false;
}

// Needs an open day list and an empty panel input; otherwise the key is left to the input.
bool PanelKeys::handleDayListKey(quint16 keyCode, const QString& characters,
                                 Qt::KeyboardModifiers modifiers) {
    // Typing, arrows included, belongs to the input while it holds text.
    if (!context_.panelInput.text().isEmpty() || !context_.cards.dayList()) return false;
    // This comes before the test for plain keys, so a delete shortcut with a modifier is still
    // recognised. The key is used up even when the selected event may not be deleted.
    if (matches(AppShortcut::detailDelete, keyCode, characters, modifiers)) {
        if (maySelectedDayListEventBeDeleted()) {
            const QPointer<DetailModel> detail(&context_.detail);
            // Both dereferences rest on the check just above, which is true only with a day list
            // and a selected event. The ID is copied because the list may have changed by the time
            // the continuation runs.
            const QString id = context_.cards.dayList()->selectedEvent()->id;
            (void)context_.cards.chooseDayListRow(std::nullopt).then(&context_.cards, [detail, id] {
                // The deletion is asked for on the card that choosing the row opened. If the model
                // is gone, no card is open or the card shows another event, nothing happens, so a
                // late continuation cannot ask to delete the wrong event.
                if (!detail) return;
                const std::optional<DetailModel::Card>& card = detail->card();
                if (card && card->event.id == id) (void)detail->requestDelete();
            });
        }
        return true;
    }
    const KeyPress key(keyCode, modifiers);
    if (!key.plain()) return false;
    // The letters j and k move the selection only in vim mode; otherwise they reach the final
    // return and can be typed.
    const bool vim = context_.settings.monthKeyMode() == MonthKeyMode::vim;
    if (key.position == Code::down || (vim && key.position == Code::j)) {
        context_.cards.moveDayListSelection(1);
        return true;
    }
    if (key.position == Code::up || (vim && key.position == Code::k)) {
        context_.cards.moveDayListSelection(-1);
        return true;
    }
    if (key.isReturn()) {
        (void)context_.cards.chooseDayListRow(std::nullopt);
        return true;
    }
    return false;
}

// The event has to be the user's own as organizer, and its calendar must not be read-only. A
// calendar the schedule does not know counts as writable: with no match the search ends at end(),
// and the answer is true.
bool PanelKeys::maySelectedDayListEventBeDeleted() const {
    const std::optional<CalendarEvent> event =
        context_.cards.dayList() ? context_.cards.dayList()->selectedEvent() : std::nullopt;
    if (!event || !event->isOrganizer) return false;
    const std::vector<CalendarInfo>& known = context_.schedule.calendars();
    const auto calendar = std::find_if(known.begin(), known.end(), [&](const CalendarInfo& info) {
        return info.id == event->calendarID;
    });
    return calendar == known.end() || !calendar->isReadOnly;
}

// Works from the innermost state outwards: a deletion confirmation, any other confirmation, the
// card being read, then the card being edited. fromSearch lifts one test only, the one that gives
// the keys to a panel input holding text.
bool PanelKeys::handleDetailCardKey(quint16 keyCode, const QString& characters,
                                    Qt::KeyboardModifiers modifiers, bool fromSearch) {
    const std::optional<DetailModel::Card>& card = context_.detail.card();
    if (!card) return false;
    const KeyPress key(keyCode, modifiers);
    const auto hit = [&](AppShortcut shortcut) {
        return matches(shortcut, keyCode, characters, modifiers);
    };
    // Only a plain Return answers. For a recurring event the answer is "this", otherwise "delete".
    // Return with a modifier is used up without an answer, and so are Backspace and Delete, so
    // pressing them again neither confirms nor edits text.
    if (card->confirm == DetailModel::Confirm::deletion) {
        if (key.isReturn()) {
            if (key.plain()) {
                context_.detail.answerConfirm(
                    DetailModel::Confirm::deletion,
                    card->event.isRecurring ? QStringLiteral("this") : QStringLiteral("delete"));
            }
            return true;
        }
        return key.isDelete();
    }
    // Another confirmation's buttons take the keys.
    if (card->confirm) return false;
    const std::optional<DetailViewStop> stop = context_.detail.viewStop();
    if (!card->edit) {
        if (!fromSearch && !context_.panelInput.text().isEmpty()) return false;
        if (key.isTab() && key.plainButShift()) return context_.detail.moveViewStop(!key.shift());
        // Return and Space need a marked stop here; without one they go on to the shortcuts below.
        if ((key.isReturn() || key.position == Code::space) && key.plain() && stop) {
            return activateViewStop(*stop);
        }
        // The model's own answer is returned, so a refused request leaves the key to others,
        // unlike in the search and day list handlers.
        if (hit(AppShortcut::detailDelete)) return context_.detail.requestDelete();
        if (hit(AppShortcut::detailEdit) && context_.detail.canEdit()) {
            context_.detail.setKeyboardMode(true);
            context_.detail.beginEdit(DetailRow::title);
            return true;
        }
        return false;
    }
    const std::optional<DetailRow> focus = card->edit->focus;
    // A focused field keeps all its keys, except the recurrence row, which lets Tab and the save
    // shortcut through. So Tab is left alone in the title, moves the edit focus from the
    // recurrence row, and steps between stops when no field has the focus.
    if (focus && focus != DetailRow::recurrence) return false;
    if (key.isTab() && key.plainButShift()) {
        if (!focus) return context_.detail.moveViewStop(!key.shift());
        context_.detail.moveEditFocus(!key.shift());
        return true;
    }
    // Cancel is tested before the save shortcut, so a Return on the marked cancel stop cannot end
    // in a save.
    if (!focus && key.isReturn() && key.plain() && stop &&
        stop->kind == DetailViewStop::Kind::cancel) {
        context_.detail.cancelEdit();
        return true;
    }
    if (hit(AppShortcut::detailSave)) {
        (void)context_.detail.save(std::nullopt, false);
        return true;
    }
    return false;
}

// Keyboard mode is set before the action. The key counts as used whatever the action's result,
// which is dropped.
bool PanelKeys::activateViewStop(const DetailViewStop& stop) {
    using K = DetailViewStop::Kind;
    context_.detail.setKeyboardMode(true);
    switch (stop.kind) {
        case K::row:
            activateRowStop(stop.row);
            break;
        case K::add:
            context_.detail.focusEditField(stop.row, DetailTimePart::start, TimePiece::hour);
            break;
        case K::openCalendar:
            (void)context_.cards.openDetailInCalendarApp();
            break;
        case K::deletion:
            (void)context_.detail.requestDelete();
            break;
        case K::cancel:
            context_.detail.cancelEdit();
            break;
        case K::save:
            (void)context_.detail.save(std::nullopt, false);
            break;
        case K::close:
            context_.detail.closeDetail(DetailModel::CloseReason::button);
            break;
    }
    return true;
}

// Rows with an editor take the focus, the calendar row opens its menu or takes the focus, and the
// attendees row folds or unfolds. Any other row does nothing, though the key is still used up.
void PanelKeys::activateRowStop(DetailRow row) {
    if (detailRowEdit(row).editor) {
        context_.detail.focusEditField(row, DetailTimePart::start, TimePiece::hour);
    } else if (row == DetailRow::calendar) {
        // With a choice the menu opens; with none the field itself takes the focus.
        if (context_.detail.calendarChoices().size() < 2) {
            context_.detail.focusEditField(DetailRow::calendar, DetailTimePart::start,
                                           TimePiece::hour);
        } else {
            context_.detail.advanceCalendarMenuToken();
        }
    } else if (row == DetailRow::attendees) {
        // The card read through card() is const here, so the flag is flipped inside changeCard.
        context_.detail.changeCard(
            [](DetailModel::Card& card) { card.attendeesExpanded = !card.attendeesExpanded; });
    }
}

}  // namespace velmoran
