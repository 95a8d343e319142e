/*
 * Mirrors the detail model's open card into plain values for QML and turns QML's calls back into
 * calls on that model. A cardChanged signal runs refresh, which reads the card once and recomputes
 * the panel record, the confirmation and the two rule sentences. The calls never touch these
 * copies: they check their argument, do nothing without a model, and leave the result to come back
 * through the signal. The hooks stored by attach are the way to the model, so they must be set
 * before follow can connect or refresh can read anything.
 */
#include "views/quickadd/RecurrenceViewState.h"

#include "calendar/EventTexts.h"
#include "foundation/AssignIfChanged.h"
#include "views/quickadd/RecurrenceViewRules.h"

namespace velmoran {

namespace {

// With a first weekday of 2 the buttons come out as 2 3 4 5 6 7 1. The mark is looked up by
// weekday number, not by position, so another order never moves it.
QVariantList weekdayButtons(const RecurrenceEditor& editor, const Calendar& calendar) {
    QVariantList buttons;
    for (const int number : panelWeekdayOrder(calendar.firstWeekday))
        buttons << QVariant::fromValue(
            RecurrenceWeekday{number, weekdayName(number), editor.weekdays.contains(number)});
    return buttons;
}

// The none case leaves the switch for the shared return below, which also catches a value outside
// the enum.
RecurrenceKinds::End endOf(RecurrenceEditor::EndKind kind) {
    switch (kind) {
        case RecurrenceEditor::EndKind::none:
            break;
        case RecurrenceEditor::EndKind::date:
            return RecurrenceKinds::End::Date;
        case RecurrenceEditor::EndKind::count:
            return RecurrenceKinds::End::Count;
    }
    return RecurrenceKinds::End::None;
}

// No open field and an open interval field are different answers: the first gives None, the second
// leaves the switch and gives Interval.
RecurrenceKinds::Field fieldOf(std::optional<RecurrencePanelField> field) {
    if (!field) return RecurrenceKinds::Field::None;
    switch (*field) {
        case RecurrencePanelField::interval:
            break;
        case RecurrencePanelField::until:
            return RecurrenceKinds::Field::Until;
        case RecurrencePanelField::count:
            return RecurrenceKinds::Field::Count;
    }
    return RecurrenceKinds::Field::Interval;
}

}  // namespace

RecurrenceViewState::RecurrenceViewState(QObject* parent) : AppViewState(parent) {}

RecurrenceViewState::~RecurrenceViewState() = default;

void RecurrenceViewState::attach(AppStateObject* app) {
    hooks_ = app ? app->viewHooks().detail : nullptr;
}

// Null without an application state or without hooks. Both are tested because hooks_ is a raw
// pointer that only attach resets.
DetailModel* RecurrenceViewState::model() const {
    return app() && hooks_ ? &hooks_->detail() : nullptr;
}

void RecurrenceViewState::follow() {
    if (DetailModel* detail = model())
        keep(connect(detail, &DetailModel::cardChanged, this, &RecurrenceViewState::refresh));
}

void RecurrenceViewState::refresh() {
    DetailModel* detail = model();
    // Held by value, so the panel record and the confirmation below are read from one and the same
    // card.
    const std::optional<DetailModel::Card> card = detail ? detail->card() : std::nullopt;
    const bool editing = card && card->edit;
    // Without a draft an empty record is assigned, which is how the panel goes away when editing
    // ends.
    assignIfChanged(this, edit_, editing ? readEdit(*card->edit) : RecurrencePanelEdit{},
                    &RecurrenceViewState::editChanged);
    assignIfChanged(this, ruleConfirm_, card ? readConfirm(*card) : RecurrenceConfirmAsk{},
                    &RecurrenceViewState::ruleConfirmChanged);
    // An open draft implies a card, and a card comes only from a model, so detail is not null in
    // the first branch. With no draft both sentences are empty strings.
    const auto [before, after] =
        editing ? detail->ruleChangeTexts() : std::pair<QString, QString>{};
    assignIfChanged(this, ruleBefore_, before, &RecurrenceViewState::ruleBeforeChanged);
    assignIfChanged(this, ruleAfter_, after, &RecurrenceViewState::ruleAfterChanged);
}

RecurrencePanelEdit RecurrenceViewState::readEdit(const DetailDraft& draft) const {
    const std::optional<RecurrencePanelRows> rows = recurrencePanelRows(draft.recurrence);
    if (!rows) return {};
    // Rows exist only when the draft has an editor, so the check above also covers this
    // dereference.
    const RecurrenceEditor& editor = *draft.recurrence;
    // hooks_ is used unchecked here: refresh calls this only with a card in hand, which it gets
    // through model() and so through valid hooks.
    const Calendar calendar = hooks_->detailCalendar();
    const QDateTime& start = draft.values.times.start;
    RecurrencePanelEdit edit;
    edit.shown = true;
    // These raw values are the strings the pick calls parse back, so QML can compare and return
    // them without knowing the enums.
    edit.choice = rawValue(editor.choice);
    edit.unit = rawValue(editor.unit);
    edit.monthlyMode = rawValue(editor.monthlyMode);
    edit.endKind = rawValue(editor.end.kind);
    edit.end = endOf(editor.end.kind);
    edit.showsInterval = rows->interval;
    edit.showsWeekdays = rows->weekdays;
    edit.showsMonthly = rows->monthly;
    edit.showsEnd = rows->end;
    edit.weekdays = weekdayButtons(editor, calendar);
    edit.panelField = fieldOf(draft.panelField);
    edit.intervalText = draft.intervalText;
    edit.untilText = draft.untilText;
    edit.countText = draft.countText;
    edit.dayLabel = monthlyDayLabel(start, calendar);
    edit.weekdayLabel = monthlyWeekdayLabel(start, calendar);
    // The note is worked out from the rule the editor would produce for this start and calendar;
    // having none becomes an empty string.
    edit.note = RecurrenceEditor::skipNote(editor.rule(start, calendar), start, calendar)
                    .value_or(QString());
    edit.summary = hooks_->detail().recurrenceSummary();
    return edit;
}

RecurrenceConfirmAsk RecurrenceViewState::readConfirm(const DetailModel::Card& card) const {
    const RecurrenceKinds::Confirm kind = ruleConfirmKind(card.confirm);
    if (kind == RecurrenceKinds::Confirm::None) return {};
    // While a draft is open the title is the one typed so far, otherwise the event's own, since a
    // confirmation can also be asked on a card that is not being edited.
    return {kind, card.edit ? card.edit->values.title : card.detail.event.title,
            openedAtSeriesStart(card.detail), hooks_->detail().needsAttendeeConfirmation()};
}

// A string that is no raw value of the enum parses to nothing and is ignored; the other pick calls
// follow the same pattern.
void RecurrenceViewState::pickChoice(const QString& choice) {
    const auto value = fromRawValue<RecurrenceEditor::Choice>(choice);
    if (DetailModel* detail = model(); detail && value) detail->setRecurrenceChoice(*value);
}

void RecurrenceViewState::pickUnit(const QString& unit) {
    const auto value = fromRawValue<RecurrenceEditor::Unit>(unit);
    if (DetailModel* detail = model(); detail && value) detail->setRecurrenceUnit(*value);
}

// Weekday numbers run from 1 to 7, so 0 or 8 never reaches the model.
void RecurrenceViewState::toggleWeekday(int weekday) {
    if (DetailModel* detail = model(); detail && weekday >= 1 && weekday <= 7)
        detail->toggleRecurrenceWeekday(weekday);
}

void RecurrenceViewState::pickMonthlyMode(const QString& mode) {
    const auto value = fromRawValue<RecurrenceEditor::MonthlyMode>(mode);
    if (DetailModel* detail = model(); detail && value) detail->setRecurrenceMonthlyMode(*value);
}

void RecurrenceViewState::pickEndKind(const QString& kind) {
    const auto value = fromRawValue<RecurrenceEditor::EndKind>(kind);
    if (DetailModel* detail = model(); detail && value) detail->setRecurrenceEndKind(*value);
}

void RecurrenceViewState::openField(const QString& field) {
    const auto value = fromRawValue<RecurrencePanelField>(field);
    DetailModel* detail = model();
    // Checked before the commit, so an unknown field name leaves a typed end date as it is.
    if (!detail || !value) return;
    detail->commitUntilText();
    detail->openPanelField(*value);
}

void RecurrenceViewState::typeText(const QString& field, const QString& text) {
    const auto value = fromRawValue<RecurrencePanelField>(field);
    if (DetailModel* detail = model(); detail && value) detail->typeRecurrenceText(text, *value);
}

bool RecurrenceViewState::fieldKey(const QString& name, bool /*command*/) {
    DetailModel* detail = model();
    const std::optional<EditKey> key = editKeyFromName(name);
    // False tells the caller that the key was not used, as for a name that stands for no known
    // key.
    if (!detail || !key) return false;
    switch (panelKeyAction(*key)) {
        case PanelKeyAction::save:
            // Started, not awaited: the card reports the outcome.
            (void)detail->save(std::nullopt, false);
            return true;
        case PanelKeyAction::focusForward:
            detail->moveEditFocus(true);
            return true;
        case PanelKeyAction::focusBackward:
            detail->moveEditFocus(false);
            return true;
        case PanelKeyAction::escape:
            // The hooks decide whether Escape was used, so this result may be false, unlike the
            // fixed true of the cases above.
            return hooks_->handleDetailEscape();
        case PanelKeyAction::none:
            break;
    }
    return false;
}

void RecurrenceViewState::answerConfirm(int kind, const QString& answer) {
    const auto confirm = static_cast<RecurrenceKinds::Confirm>(kind);
    // None stands for no question about the rule, so it is dropped before being translated into
    // one of the model's.
    if (confirm == RecurrenceKinds::Confirm::None) return;
    if (DetailModel* detail = model()) detail->answerConfirm(detailRuleConfirm(confirm), answer);
}

}  // namespace velmoran
