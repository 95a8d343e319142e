/*
 * Stands between the input session and the views that draw it. attach() looks up the session and
 * the hooks, and follow() then connects the session's signals, so attach() has to come first. A
 * change runs viewsChanged(), which reads fresh snapshots of the session, keeps them in shown_ and
 * signals those that differ; edits inside an open row take a shorter path through followRowEdit().
 * In the other direction, the methods called for typing, clicks and keys pass the action to the
 * session. Without a session the snapshots are empty and those actions do nothing.
 */
#include "views/input/InputViewState.h"

#include <algorithm>

#include "calendar/ScheduleModel.h"
#include "detail/DetailDraft.h"
#include "foundation/Announcer.h"
#include "foundation/AssignIfChanged.h"
#include "foundation/SettingsModel.h"
#include "foundation/ThemeColors.h"
#include "foundation/TimeStyle.h"
#include "input/InputSession.h"
#include "views/input/InputRowRules.h"
#include "views/input/InputViewRules.h"
#include "windows/KeyTextField.h"

namespace velmoran {

namespace {

// previewKind() adds one to the variant's index, so the last body must land on the last kind: with
// five bodies, index 4 becomes 5. This catches a body added without a kind, but not two that
// swapped places; the order has to be kept by hand.
static_assert(std::variant_size_v<decltype(InputPreview::body)> ==
              static_cast<std::size_t>(InputKinds::Preview::UnsupportedLanguage));

// The bodies' kinds follow None in their order.
InputKinds::Preview previewKind(const InputPreview& preview) {
    return static_cast<InputKinds::Preview>(preview.body.index() + 1);
}

InputKinds::Motion motionKind(PreviewRowMotion::Value::Kind kind) {
    using Kind = PreviewRowMotion::Value::Kind;
    switch (kind) {
        case Kind::roll:
            return InputKinds::Motion::Roll;
        case Kind::fade:
            return InputKinds::Motion::Fade;
        case Kind::instant:
            return InputKinds::Motion::Instant;
        case Kind::none:
            break;
    }
    return InputKinds::Motion::None;
}

InputKinds::Flash flashKind(PreviewRowMotion::Flash flash) {
    switch (flash) {
        case PreviewRowMotion::Flash::start:
            return InputKinds::Flash::Start;
        case PreviewRowMotion::Flash::cancel:
            return InputKinds::Flash::Cancel;
        case PreviewRowMotion::Flash::none:
            break;
    }
    return InputKinds::Flash::None;
}

// The row's motion and highlight as the session holds them; a row without a motion is still.
void addMotion(ShownPreviewRow& shown, PreviewRowKind kind, const PreviewState& state) {
    const auto found = state.rowMotions().find(kind);
    const PreviewRowMotion motion =
        found != state.rowMotions().end() ? found->second : PreviewRowMotion{};
    shown.motion = motionKind(motion.value.kind);
    shown.countsDown = motion.value.countsDown;
    shown.valueToken = motion.valueToken;
    shown.flash = flashKind(motion.flash);
    shown.flashToken = motion.flashToken;
    shown.noteMotion = motionKind(motion.note.kind);
    shown.noteToken = motion.noteToken;
    const std::vector<PreviewRowKind>& lit = state.highlightedRows();
    // A row that is not lit keeps the default highlight. A lit row takes the session's token, so
    // lighting the same row again under a new token still changes its value.
    if (std::find(lit.cbegin(), lit.cend(), kind) != lit.cend())
        shown.highlight = static_cast<int>(state.highlightToken());
}

ShownPreviewRow shownRow(const PreviewRow& row) {
    ShownPreviewRow shown;
    shown.kind = rawValue(row.kind);
    shown.value = row.value;
    shown.placeholder = row.valueIsPlaceholder;
    // The first note fills noteLevel and noteText and also leads the notes list, so notes A, B and
    // C give the text A and the list A, B, C. moreNotes is read only when there is a first note.
    if (row.note) {
        shown.noteLevel = static_cast<int>(row.note->level);
        shown.noteText = row.note->text;
        shown.notes << row.note->text;
        for (const PreviewNote& more : row.moreNotes) shown.notes << more.text;
    }
    shown.calendarID = row.calendarID.value_or(QString());
    return shown;
}

}  // namespace

InputViewState::InputViewState(QObject* parent) : AppViewState(parent) {}

InputViewState::~InputViewState() = default;

void InputViewState::attach(AppStateObject* app) {
    found_ = app ? find(*app) : Found{};
    // Hooks and session are kept as a pair or not at all. follow() and readPreview() use hooks()
    // after testing only input(), and would dereference null if a session could stand alone.
    if (!found_.hooks || !found_.session) found_ = {};
}

void InputViewState::follow() {
    if (InputSession* session = input()) {
        // Every signal connected through this helper leads to the full re-read in viewsChanged(),
        // whichever part of the session it came from. A new piece of session state that the
        // snapshots use needs its signal added below.
        const auto onChange = [this](const auto* sender, auto signal) {
            keep(connect(sender, signal, this, &InputViewState::viewsChanged));
        };
        onChange(session->field(), &InputField::textChanged);
        onChange(session->previewState(), &PreviewState::previewChanged);
        onChange(session->previewState(), &PreviewState::isPreviewHiddenChanged);
        onChange(session->saving(), &InputSaving::resultLineChanged);
        onChange(session->saving(), &InputSaving::resultTokenChanged);
        onChange(&session->rowEditor(), &RowEditor::editingChanged);
        onChange(&session->rowEditor(), &RowEditor::timePiecesChanged);
        onChange(&session->rowEditor(), &RowEditor::calendarChoicesChanged);
        onChange(session->saving(), &InputSaving::saveFailureChanged);
        onChange(&session->searchRun(), &SearchRun::stateChanged);
        onChange(&hooks()->settings(), &SettingsModel::previewEnabledChanged);
        onChange(session->previewState(), &PreviewState::rowMotionsChanged);
        onChange(session->previewState(), &PreviewState::highlightTokenChanged);
        // Each keystroke in a row's editor redraws the editor alone.
        const auto editor = [this](auto signal) {
            // viewsChanged() also calls followRowEdit(), so the editor's snapshot is refreshed on
            // both paths.
            keep(connect(&input()->rowEditor(), signal, this, &InputViewState::followRowEdit));
        };
        editor(&RowEditor::textChanged);
        editor(&RowEditor::cursorChanged);
        editor(&RowEditor::focusTokenChanged);
        editor(&RowEditor::failedChanged);
    }
    // Called with or without a session, and after the connections are made.
    attached();
}

void InputViewState::viewsChanged() {
    // Each is told only when it differs from what was told, so that a key re-reads in the
    // views only what it changed.
    assignIfChanged(this, shown_.pastedCount, readPastedCount(),
                    &InputViewState::pastedCountChanged);
    // The label is worked out from the count stored just above, so the two must stay in this
    // order; the other way round it would speak of the previous count.
    assignIfChanged(this, shown_.fieldLabel, inputFieldLabel(shown_.pastedCount),
                    &InputViewState::fieldLabelChanged);
    assignIfChanged(this, shown_.resultLine, readResultLine(), &InputViewState::resultLineChanged);
    assignIfChanged(this, shown_.preview, readPreview(), &InputViewState::previewChanged);
    followRowEdit();
    // The rows live in their own model, previewRows_, and not in shown_, so they are brought up to
    // date separately.
    followRows();
    // Comes last, so that whatever reacts to the result line finds the snapshots and rows already
    // current.
    if (input()) followResultLine();
}

void InputViewState::followRowEdit() {
    assignIfChanged(this, shown_.rowEdit, readRowEdit(), &InputViewState::rowEditChanged);
}

void InputViewState::setHovering(bool hovering) {
    // Returning on an equal value keeps a view that writes the property back from causing another
    // signal.
    if (hovering_ == hovering) return;
    hovering_ = hovering;
    Q_EMIT hoveringChanged();
    // With no result line on screen the hover is taken back at once: hoveringChanged is emitted
    // for true and again for false.
    if (input()) followResultLine();
}

// Whatever follows the shown line hears of it first; a line that goes leaves no hover behind.
void InputViewState::followResultLine() {
    const bool shown = resultLineShown();
    // Called on every pass and not just when the line comes or goes, so an override has to cope
    // with hearing the same answer repeatedly.
    resultLineFollowed(shown);
    if (!shown && hovering_) {
        hovering_ = false;
        Q_EMIT hoveringChanged();
    }
}

// The preview takes precedence: a result line the session still holds is not shown while a preview
// is visible, and shows again when the preview goes.
bool InputViewState::resultLineShown() const {
    const InputSession* session = input();
    return session && session->resultLine().has_value() && !session->visiblePreview().has_value();
}

void InputViewState::followRows() {
    // Held in a local because `add` points into it and is used until the end of the method.
    const std::optional<InputPreview> preview =
        input() ? input()->visiblePreview() : std::optional<InputPreview>();
    const auto* add = preview ? std::get_if<InputPreview::Add>(&preview->body) : nullptr;
    // The card hides its rows while it shows no add; kept, they are updated in place by the
    // next add rather than made anew for each line that brings the card in.
    if (input() && !add) return;
    // Reached with an add to show or with no session at all. In the second case the list stays
    // empty and the update removes the previous session's rows.
    std::vector<ShownPreviewRow> rows;
    for (const PreviewRow& row : add ? add->rows : std::vector<PreviewRow>()) {
        rows.push_back(shownRow(row));
        // input() needs no test here: the loop has rows only when an add was found, and that takes
        // a session.
        addMotion(rows.back(), row.kind, *input()->previewState());
    }
    previewRows_.update(rows);
}

Scheduler* InputViewState::viewScheduler() const {
    return hooks() ? &hooks()->viewScheduler() : nullptr;
}

int InputViewState::readPastedCount() const {
    return input() ? pastedLineCount(input()->pastedLines()->rest()) : 0;
}

ShownResultLine InputViewState::readResultLine() const {
    if (!resultLineShown()) return {};
    const InputSave::ResultLine& line = *input()->resultLine();
    // Filled by position, so the values must follow the order of ShownResultLine's fields. A
    // missing calendar or note becomes an empty string.
    return {true,
            line.head,
            line.tail,
            line.calendarID.value_or(QString()),
            line.note.value_or(QString()),
            line.showsCalendarLink,
            input()->resultToken()};
}

// No session and no visible preview both give the default ShownPreview, whose `shown` is not set
// here.
ShownPreview InputViewState::readPreview() const {
    if (!input()) return {};
    const std::optional<InputPreview> preview = input()->visiblePreview();
    if (!preview) return {};
    ShownPreview shown;
    shown.shown = true;
    shown.kind = previewKind(*preview);
    shown.canSave = preview->canSave;
    shown.needsCalendarChoice = preview->needsCalendarChoice;
    if (const auto* add = std::get_if<InputPreview::Add>(&preview->body)) {
        // These rows carry no motion or highlight; followRows() adds those to previewRows_ alone.
        // A new motion token by itself therefore leaves this snapshot as it was.
        for (const PreviewRow& row : add->rows) shown.rows << QVariant::fromValue(shownRow(row));
        for (const PreviewNotice notice : add->notices) shown.notices << text(notice);
    }
    if (const auto* permission = std::get_if<InputPreview::Permission>(&preview->body))
        shown.box = permissionBoxName(permission->box);
    // Whether the search has an answer yet; previewContentKey() uses such a flag to choose between
    // the results and the waiting content.
    shown.searchReady = input()->searchRun().state().has_value();
    const std::optional<PreviewRowKind> editing = input()->rowEditor().editing();
    shown.editing = editing ? rawValue(*editing) : QString();
    shown.saveFailure = input()->saveFailure().value_or(QString());
    shown.previewsOn = hooks()->settings().previewEnabled();
    // The choices are listed only while the calendar row is open, and the list is empty otherwise.
    if (editing == PreviewRowKind::calendar) {
        for (const CalendarInfo& calendar : input()->rowEditor().calendarChoices())
            shown.calendarChoices << QVariant::fromValue(calendarRow(calendar, {}));
    }
    return shown;
}

// Filled in three steps: the editor kind for every session, the text fields once a row is open,
// and the time fields when there are both pieces and times. Fields of a step that was not reached
// keep their defaults.
ShownRowEdit InputViewState::readRowEdit() const {
    if (!input()) return {};
    const RowEditor& editor = input()->rowEditor();
    const std::optional<TimePieceEditor>& pieces = editor.timePieces();
    const std::optional<EventTimes> times = editor.timePieceTimes();
    ShownRowEdit shown;
    // The pieces can be open without times to show; the time row then gets the one-line field, and
    // the test further down leaves the time fields out to match.
    shown.editor = rowEditorKind(editor.editing(), pieces && times);
    if (!editor.editing()) return shown;
    shown.kind = rawValue(*editor.editing());
    shown.text = editor.text();
    // The editor's cursor may be unset or lie outside the text; what the view gets is always a
    // position within it.
    shown.cursor = rowEditCursor(editor.text(), editor.cursor());
    shown.focusToken = static_cast<int>(editor.focusToken());
    shown.label = previewRowLabel(*editor.editing()) + QStringLiteral(" 고치기");
    shown.failed = editor.failed();
    shown.uses24Hour = uses24HourClock();
    if (!pieces || !times) return shown;
    // Shown in the session's calendar's zone, as the pieces read what is typed; the times
    // themselves may carry another (UTC from the store).
    shown.timeZone = editor.timePieceZone().id();
    shown.start = times->start;
    shown.end = times->end;
    shown.activePart = rawValue(pieces->part);
    shown.activePiece = rawValue(pieces->piece);
    shown.pendingDigits = pieces->entry.digits;
    shown.timeWarning = timePiecesWarning(pieces->warning, pieces->equalWarning);
    shown.editingTimeNumber = editor.isEditingTimeNumber();
    return shown;
}

// ---- the field ----

void InputViewState::edit(const QString& text, int caret, bool composing) {
    if (input()) input()->textChanged(text, caret, composing);
}

void InputViewState::moveCaret(int caret) {
    InputSession* session = input();
    if (!session) return;
    // The cursor is set only when it really moved, while the completion is refreshed on every
    // call.
    if (session->field()->cursor() != caret) session->setCursor(caret);
    session->refreshCompletion();
}

bool InputViewState::key(const QString& name, bool command) {
    // A key name that is not known, or a missing session, answers false; otherwise the session
    // decides whether it took the key.
    const std::optional<KeyTextField::Key::Kind> kind = KeyTextField::keyKind(name);
    if (!input() || !kind) return false;
    return input()->handleKey({*kind, command});
}

QVariant InputViewState::paste(const QString& text) {
    if (!input()) return {};
    const std::optional<QString> replacement = input()->pastedLines()->paste(text, input()->text());
    // An invalid QVariant reaches QML as undefined, which tells "no replacement" apart from a
    // replacement that is an empty string.
    return replacement ? QVariant(*replacement) : QVariant();
}

void InputViewState::fieldTapped() {
    InputSession* session = input();
    if (!session) return;
    // The result of close() is dropped on purpose: the preview is brought back whatever it
    // answers.
    static_cast<void>(session->rowEditor().close());
    session->unhidePreview();
}

void InputViewState::focusedFromBehind() {
    if (InputSession* session = input()) session->focusReturnedFromBehind();
}

// ---- the result line and the preview ----

void InputViewState::openResultCalendarApp() {
    // Asks whether the session holds a result line, not whether it is on screen, because the day
    // is read from it on the next line.
    if (!input() || !input()->resultLine()) return;
    hooks()->openCalendarAppOnDay(input()->resultLine()->day, QStringLiteral("inputResult"));
}

QVariant InputViewState::dotColor(const QString& calendarID, bool dark) const {
    if (!hooks()) return {};
    // A calendar without a palette gives an invalid QVariant, so the view has to be ready for no
    // colour.
    const std::optional<CalendarPalette> palette = hooks()->schedule().palette(calendarID);
    if (!palette) return {};
    return palette->dot.resolve(plainAppearance(dark));
}

void InputViewState::openRow(const QString& kind) {
    const std::optional<PreviewRowKind> row = fromRawValue<PreviewRowKind>(kind);
    if (input() && row) static_cast<void>(input()->rowEditor().open(*row));
}

void InputViewState::openRowAt(const QString& kind, const QString& value, double x, bool onText) {
    // A single piece is opened only for a click on the text of the time row. For "오후 3:00 – 4:00"
    // that can be one number of either time; a value without two times, or a click beside the
    // text, opens the whole row through openRow().
    const std::optional<std::pair<DetailTimePart, TimePiece>> piece =
        kind == u"time" && onText ? timeValuePieceAt(value, x) : std::nullopt;
    if (!input() || !piece) return openRow(kind);
    static_cast<void>(input()->rowEditor().open(PreviewRowKind::time, piece->first, piece->second));
}

void InputViewState::pickCalendar(const QString& calendarID) {
    if (input()) static_cast<void>(input()->rowEditor().pickCalendarChoice(calendarID));
}

void InputViewState::submit() {
    if (input()) static_cast<void>(input()->submit());
}

void InputViewState::announceResultLine(const QString& text) {
    if (hooks()) hooks()->announcer().announce(text, AnnouncementPriority::high);
}

// ---- the open row's editor ----

void InputViewState::editRowText(const QString& text) {
    // Text that arrives when no row is open, such as a late change from a field that is closing,
    // is dropped.
    if (input() && input()->rowEditor().editing()) input()->rowEditor().setText(text);
}

void InputViewState::selectTimePiece(const QString& part, const QString& piece) {
    const std::optional<DetailTimePart> side = fromRawValue<DetailTimePart>(part);
    const std::optional<TimePiece> name = fromRawValue<TimePiece>(piece);
    if (!input() || !side || !name) return;
    RowEditor& editor = input()->rowEditor();
    // Runs before the digits are cleared below; the other way round, digits typed into the
    // previous piece would be lost.
    editor.commitPieces();
    // Tested and copied after the commit, so the copy starts from the state the commit left behind
    // and not from an earlier one.
    if (!editor.timePieces()) return;
    TimePieceEditor pieces = *editor.timePieces();
    pieces.part = *side;
    pieces.piece = *name;
    // The new piece starts without pending digits or warnings, so the next digit typed is not
    // joined to those of the piece before it.
    pieces.entry.digits.clear();
    pieces.warning = false;
    pieces.equalWarning = false;
    // The changed copy goes back through the setter, since timePieces() gives only const access to
    // the editor's own.
    editor.setTimePieces(pieces);
}

void InputViewState::insertTimePieceText(const QString& text) {
    if (input()) input()->rowEditor().insertPieceText(text);
}

void InputViewState::stepTimePiece(int steps) {
    if (input()) static_cast<void>(input()->rowEditor().stepPiece(steps));
}

bool InputViewState::timePieceKey(const QString& name) {
    const std::optional<TimePieceField::Key> key = fromRawValue<TimePieceField::Key>(name);
    if (input() && key) static_cast<void>(input()->rowEditor().handlePieceKey(*key));
    // Answers true even for an unknown name or without a session, unlike key(), so the caller
    // treats every key sent here as taken.
    return true;
}

void InputViewState::openPreviewSettings() {
    if (hooks()) hooks()->openSettings(QStringLiteral("previewLine"));
}

void InputViewState::openPrivacySettings() {
    if (hooks()) hooks()->openCalendarPrivacySettings();
}

}  // namespace velmoran
