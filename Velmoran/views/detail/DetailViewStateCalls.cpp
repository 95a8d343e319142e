// The calls the detail card's views make through their state.
#include <tuple>

#include "foundation/ThemeFonts.h"
#include "services/ReminderModel.h"
#include "views/components/TimeLabelHitTest.h"
#include "views/detail/DetailViewRules.h"
#include "views/detail/DetailViewState.h"

namespace velmoran {

// Checks only that a model exists, so a caller that needs canEdit() tests it first, as
// beginFieldEdit and tapTime do. Callers without a particular time piece in mind pass start and
// hour.
void DetailViewState::focusByPointer(DetailRow field, DetailTimePart part, TimePiece piece) {
    DetailModel* detail = model();
    if (!detail) return;
    detail->setKeyboardMode(false);
    detail->focusEditField(field, part, piece);
}

// The row arrives as text and must parse to a DetailRow; an unknown name does nothing, and neither
// does a card that can't be edited. For "time" the fixed arguments put the focus on the start's
// hour.
void DetailViewState::beginFieldEdit(const QString& field) {
    DetailModel* detail = model();
    const std::optional<DetailRow> edited = fromRawValue<DetailRow>(field);
    if (!detail || !edited || !detail->canEdit()) return;
    focusByPointer(*edited, DetailTimePart::start, TimePiece::hour);
}

// Turns the key's name into an EditKey and that into an action. Commit and the two focus moves
// report true whatever the model did with them, while escape and the steps pass on the callee's
// own answer. An unknown name or no model gives false, and `command` has no effect.
bool DetailViewState::editKey(const QString& name, bool /*command*/) {
    DetailModel* detail = model();
    const std::optional<EditKey> key = editKeyFromName(name);
    if (!detail || !key) return false;
    switch (editKeyAction(*key)) {
        case EditKeyAction::commit:
            detail->commitEdit();
            return true;
        case EditKeyAction::focusForward:
            detail->moveEditFocus(true);
            return true;
        case EditKeyAction::focusBackward:
            detail->moveEditFocus(false);
            return true;
        case EditKeyAction::escape:
            // Escape goes to the application's hooks, not straight to the model, and their answer
            // decides whether the key counts as used.
            return hooks_->handleDetailEscape();
        case EditKeyAction::stepUp:
            return detail->stepFocusedField(1);
        case EditKeyAction::stepDown:
            return detail->stepFocusedField(-1);
    }
    // Each case above returns, so this is reached only by a value outside the listed actions.
    return false;
}

void DetailViewState::setTitle(const QString& text) {
    if (DetailModel* detail = model()) detail->setTitle(text);
}

void DetailViewState::setDateText(const QString& text) {
    if (DetailModel* detail = model()) detail->setDateText(text);
}

void DetailViewState::setLocation(const QString& text) {
    if (DetailModel* detail = model()) detail->setLocation(text);
}

void DetailViewState::setURL(const QString& text) {
    if (DetailModel* detail = model()) detail->setURL(text);
}

void DetailViewState::setNotes(const QString& text) {
    if (DetailModel* detail = model()) detail->setNotes(text);
}

// Takes the same two steps as focusByPointer in the same order: keyboard mode ends before the
// focus moves.
void DetailViewState::addField(const QString& field) {
    DetailModel* detail = model();
    const std::optional<DetailRow> added = fromRawValue<DetailRow>(field);
    if (!detail || !added) return;
    detail->setKeyboardMode(false);
    detail->focusEditField(*added, DetailTimePart::start, TimePiece::hour);
}

// Flips the flag on a copy and hands the whole card back through setCard, so the model makes the
// change itself. One call turns false into true, the next turns it back.
void DetailViewState::toggleAttendees() {
    DetailModel* detail = model();
    if (!detail || !detail->card()) return;
    DetailModel::Card card = *detail->card();
    card.attendeesExpanded = !card.attendeesExpanded;
    detail->setCard(card);
}

// Sets the flag instead of flipping it, so a second call leaves the notes expanded.
void DetailViewState::expandNotes() {
    DetailModel* detail = model();
    if (!detail || !detail->card()) return;
    DetailModel::Card card = *detail->card();
    card.notesExpanded = true;
    detail->setCard(card);
}

// The view passes no address: the link is worked out from the open card, and a card without one
// opens nothing.
void DetailViewState::openLink() {
    DetailModel* detail = model();
    if (!detail || !detail->card()) return;
    const std::optional<QUrl> link = detailShownLink(*detail->card());
    if (link && detailIsWebLink(*link)) hooks_->openExternal(ExternalTarget::web(*link));
}

// `kind` must parse to a DetailModel::Confirm or the call is dropped; `answer` goes to the model
// as it came, unchecked here.
void DetailViewState::answerConfirm(const QString& kind, const QString& answer) {
    DetailModel* detail = model();
    const std::optional<DetailModel::Confirm> confirm = fromRawValue<DetailModel::Confirm>(kind);
    if (detail && confirm) detail->answerConfirm(*confirm, answer);
}

void DetailViewState::cancelEdit() {
    if (DetailModel* detail = model()) detail->cancelEdit();
}

void DetailViewState::save() {
    // Not waited for: the model asks its confirmations and writes on its own.
    if (DetailModel* detail = model()) std::ignore = detail->save(std::nullopt, false);
}

void DetailViewState::setReminder(bool on) {
    DetailModel* detail = model();
    if (!detail || !detail->card()) return;
    // Not waited for: the row follows the model's requesting flag and overrides.
    std::ignore = hooks_->reminders().setOverride(detail->card()->event, on);
}

// The returned value is dropped as in setReminder, and `minutes` is passed on without a range
// check here.
void DetailViewState::setReminderLead(int minutes) {
    DetailModel* detail = model();
    if (!detail || !detail->card()) return;
    std::ignore = hooks_->reminders().setOverrideLead(detail->card()->event, minutes);
}

// Needs neither a model nor an open card, so the hooks are all it tests for.
void DetailViewState::openNotificationSettings() {
    if (hooks_)
        hooks_->openExternal(ExternalTarget::of(ExternalTarget::Case::notificationSettings));
}

void DetailViewState::tapTime(double x) {
    DetailModel* detail = model();
    if (!detail || !detail->canEdit()) return;
    // An all-day event has no hour or minute to hit, so `x` is ignored and the all-day row takes
    // the focus.
    if (body_.allDay) {
        focusByPointer(DetailRow::allDay, DetailTimePart::start, TimePiece::hour);
        return;
    }
    // The hit test lays out body_.timeText in the timeDigits font to find the piece under `x`. The
    // row has to draw that same text in that font, with `x` counted from the text's start, or a
    // click picks the wrong piece.
    const auto [part, piece] = timePieceAnchors(body_.timeText, ThemeFonts::timeDigits.font(), x);
    focusByPointer(DetailRow::time, part, piece);
}

// Has no click position to go by, so a timed event opens at the start's hour.
void DetailViewState::activateTimeRow() {
    DetailModel* detail = model();
    if (!detail || !detail->canEdit()) return;
    focusByPointer(body_.allDay ? DetailRow::allDay : DetailRow::time, DetailTimePart::start,
                   TimePiece::hour);
}

// Both names must parse; if either is unknown the focus stays where it was.
void DetailViewState::selectTimePiece(const QString& part, const QString& piece) {
    const std::optional<DetailTimePart> side = fromRawValue<DetailTimePart>(part);
    const std::optional<TimePiece> name = fromRawValue<TimePiece>(piece);
    if (side && name) focusByPointer(DetailRow::time, *side, *name);
}

void DetailViewState::insertTimeText(const QString& text) {
    if (DetailModel* detail = model()) detail->insertTimeDigits(text);
}

void DetailViewState::stepTimePiece(int steps) {
    if (DetailModel* detail = model()) detail->stepTimePiece(steps);
}

// "left" and "right" are taken here because they move between the pieces of the time, and the
// model's answer says whether the key was used. Another key such as "tab" goes on to editKey,
// where the false passed for `command` changes nothing.
bool DetailViewState::timeKey(const QString& name) {
    DetailModel* detail = model();
    if (!detail) return false;
    if (name == QLatin1String("left")) return detail->moveTimePiece(false);
    if (name == QLatin1String("right")) return detail->moveTimePiece(true);
    // The other keys mean what they mean in the one-line editors.
    return editKey(name, false);
}

void DetailViewState::setAllDay(bool on) {
    if (DetailModel* detail = model()) detail->setAllDay(on);
}

// Ends the entry through commitTimeRow, whereas the commit key in editKey calls commitEdit.
void DetailViewState::endTimeEntry() {
    if (DetailModel* detail = model()) detail->commitTimeRow();
}

void DetailViewState::pickCalendar(const QString& id) {
    DetailModel* detail = model();
    if (!detail) return;
    // Comes before setCalendar so that picking a calendar can be the first edit made on a card.
    detail->ensureEditing();
    detail->setCalendar(id);
}

void DetailViewState::clickCalendarName() {
    DetailModel* detail = model();
    if (!detail || !detail->card() || !detail->canEdit()) return;
    // The click is taken only when the event itself locks its calendar; otherwise it does nothing
    // here.
    if (!calendarLockedByEvent(detail->card()->detail)) return;
    focusByPointer(DetailRow::calendar, DetailTimePart::start, TimePiece::hour);
}

// A click on the card while the delete question is open counts as "cancel". confirmsDelete_ is
// this state's own copy, and with no question open the click does nothing.
void DetailViewState::cardClicked() {
    DetailModel* detail = model();
    if (detail && confirmsDelete_)
        detail->answerConfirm(DetailModel::Confirm::deletion, QStringLiteral("cancel"));
}

void DetailViewState::openInCalendarApp() {
    DetailModel* detail = model();
    if (!detail || !detail->card()) return;
    // Stored before the hook is called, so a refresh that runs during the call already finds the
    // id.
    askedCalendarApp_ = detail->card()->event.id;
    hooks_->openDetailInCalendarApp();
    // askedCalendarApp_ belongs to this state and has no signal of its own, so the facts are read
    // again here.
    refresh();
}

// The answer to the question comes back through answerConfirm, or as "cancel" from cardClicked.
void DetailViewState::requestDelete() {
    if (DetailModel* detail = model()) detail->requestDelete();
}

void DetailViewState::close() {
    if (DetailModel* detail = model()) detail->closeDetail(DetailModel::CloseReason::button);
}

// Acts only on a card opened from search; one opened another way stays as it is. It calls
// leaveDetail where close() calls closeDetail, with the same reason.
void DetailViewState::leaveSearch() {
    DetailModel* detail = model();
    if (!detail || !detail->card() || detail->card()->via != DetailModel::Via::search) return;
    (void)detail->leaveDetail(DetailModel::CloseReason::button);
}

}  // namespace velmoran
