#include "views/input/InputViewState.h"

#include "calendar/ScheduleModel.h"
#include "foundation/ThemeColors.h"
#include "input/InputSession.h"
#include "views/input/InputRowRules.h"
#include "windows/KeyTextField.h"

namespace velmoran {

namespace {

QString previewKind(const InputPreview& preview) {
    static const char* const names[] = {"add", "permission", "search", "unknown",
                                        "unsupportedLanguage"};
    return QString::fromLatin1(names[preview.body.index()]);
}

}  // namespace

InputViewState::InputViewState(QObject* parent) : QObject(parent) {}

InputViewState::~InputViewState() = default;

void InputViewState::setApp(AppStateObject* app) {
    if (app_ == app) return;
    app_ = app;
    found_ = app ? attach(app) : Found{};
    if (!found_.hooks || !found_.session) found_ = {};
    reconnect();
    Q_EMIT appChanged();
    viewsChanged();
}

QObject* InputViewState::session() const { return input(); }

void InputViewState::reconnect() {
    for (const QMetaObject::Connection& connection : connections_) disconnect(connection);
    connections_.clear();
    if (InputSession* session = input()) {
        const auto follow = [this](const auto* sender, auto signal) {
            keep(connect(sender, signal, this, &InputViewState::viewsChanged));
        };
        follow(session->field(), &InputField::textChanged);
        follow(session->previewState(), &PreviewState::previewChanged);
        follow(session->previewState(), &PreviewState::isPreviewHiddenChanged);
        follow(session->saving(), &InputSaving::resultLineChanged);
        follow(session->saving(), &InputSaving::resultTokenChanged);
        follow(&session->rowEditor(), &RowEditor::editingChanged);
        follow(&session->rowEditor(), &RowEditor::timePiecesChanged);
        follow(&session->rowEditor(), &RowEditor::calendarChoicesChanged);
    }
    attached();
}

void InputViewState::viewsChanged() {
    Q_EMIT pastedCountChanged();
    Q_EMIT fieldLabelChanged();
    Q_EMIT resultLineChanged();
    Q_EMIT previewChanged();
    Q_EMIT previewExtraHeightChanged();
    if (input()) followResultLine();
}

void InputViewState::setHovering(bool hovering) {
    if (hovering_ == hovering) return;
    hovering_ = hovering;
    Q_EMIT hoveringChanged();
    if (input()) followResultLine();
}

// Whatever follows the shown line hears of it first; a line that goes leaves no hover behind.
void InputViewState::followResultLine() {
    const bool shown = resultLineShown();
    resultLineFollowed(shown);
    if (!shown && hovering_) {
        hovering_ = false;
        Q_EMIT hoveringChanged();
    }
}

bool InputViewState::resultLineShown() const {
    const InputSession* session = input();
    return session && session->resultLine().has_value() && !session->visiblePreview().has_value();
}

int InputViewState::pastedCount() const {
    return input() ? pastedLineCount(input()->pastedLines()->rest()) : 0;
}

QString InputViewState::fieldLabel() const { return inputFieldLabel(pastedCount()); }

ShownResultLine InputViewState::resultLine() const {
    if (!resultLineShown()) return {};
    const InputSave::ResultLine& line = *input()->resultLine();
    return {true,
            line.head,
            line.tail,
            line.calendarID.value_or(QString()),
            line.note.value_or(QString()),
            line.showsCalendarLink};
}

ShownPreview InputViewState::preview() const {
    if (!input()) return {};
    const std::optional<InputPreview> preview = input()->visiblePreview();
    if (!preview) return {};
    ShownPreview shown{true, previewKind(*preview), preview->canSave, {}};
    if (const auto* add = std::get_if<InputPreview::Add>(&preview->body)) {
        for (const PreviewRow& row : add->rows) {
            shown.rows << QVariant::fromValue(
                ShownPreviewRow{rawValue(row.kind), row.value, row.valueIsPlaceholder});
        }
    }
    return shown;
}

double InputViewState::previewExtraHeight() const {
    return input() ? input()->previewExtraHeight() : 0;
}

// ---- the field ----

void InputViewState::edit(const QString& text, int caret, bool composing) {
    if (input()) input()->textChanged(text, caret, composing);
}

void InputViewState::moveCaret(int caret) {
    InputSession* session = input();
    if (!session) return;
    if (session->field()->cursor() != caret) session->setCursor(caret);
    session->refreshCompletion();
}

bool InputViewState::key(const QString& name, bool command) {
    const std::optional<KeyTextField::Key::Kind> kind = KeyTextField::keyKind(name);
    if (!input() || !kind) return false;
    return input()->handleKey({*kind, command});
}

QVariant InputViewState::paste(const QString& text) {
    if (!input()) return {};
    const std::optional<QString> replacement = input()->pastedLines()->paste(text, input()->text());
    return replacement ? QVariant(*replacement) : QVariant();
}

void InputViewState::fieldTapped() {
    InputSession* session = input();
    if (!session) return;
    static_cast<void>(session->rowEditor().close());
    session->unhidePreview();
}

// ---- the result line and the preview ----

void InputViewState::openResultCalendarApp() {
    if (!input() || !input()->resultLine()) return;
    hooks()->openCalendarAppOnDay(input()->resultLine()->day, QStringLiteral("inputResult"));
}

QVariant InputViewState::dotColor(const QString& calendarID, bool dark) const {
    if (!hooks()) return {};
    const std::optional<CalendarPalette> palette = hooks()->schedule().palette(calendarID);
    if (!palette) return {};
    return palette->dot.resolve(plainAppearance(dark));
}

void InputViewState::openPreviewSettings() {
    if (hooks()) hooks()->openSettings(QStringLiteral("previewLine"));
}

void InputViewState::openPrivacySettings() {
    if (hooks()) hooks()->openCalendarPrivacySettings();
}

}  // namespace velmoran
