#include "views/panel/MenuBarInputState.h"

#include <QMetaMethod>

#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "foundation/HotKeySettings.h"
#include "foundation/SettingsModel.h"
#include "foundation/ThemeColors.h"
#include "input/InputSession.h"
#include "services/ExternalActions.h"
#include "views/panel/MenuBarInputRules.h"
#include "windows/KeyTextField.h"

namespace velmoran {

namespace {

QString previewKind(const InputPreview& preview) {
    static const char* const names[] = {"add", "permission", "search", "unknown",
                                        "unsupportedLanguage"};
    return QString::fromLatin1(names[preview.body.index()]);
}

// The state's signals after which the views' derived values are read again.
constexpr const char* appSignals[] = {"showsFirstRunLineChanged()", "clipboardLineChanged()",
                                      "clipboardEnabledNoticeChanged()"};

}  // namespace

MenuBarInputState::MenuBarInputState(QObject* parent) : QObject(parent) {}

MenuBarInputState::~MenuBarInputState() = default;

void MenuBarInputState::setApp(QObject* app) {
    if (app_ == app) return;
    app_ = app;
    hooks_ = dynamic_cast<MenuBarInputHooks*>(app);
    connectApp();
    Q_EMIT appChanged();
    refresh();
}

MenuBarInputHooks* MenuBarInputState::hooks() const { return app_ ? hooks_ : nullptr; }

QObject* MenuBarInputState::session() const { return hooks() ? &hooks()->panelInput() : nullptr; }

void MenuBarInputState::connectApp() {
    for (const QMetaObject::Connection& connection : connections_) disconnect(connection);
    connections_.clear();
    hideTimer_.reset();
    if (!hooks()) return;
    InputSession& input = hooks()->panelInput();
    const QMetaMethod refreshSlot = metaObject()->method(metaObject()->indexOfMethod("changed()"));
    for (const QMetaMethod& signal : {
             QMetaMethod::fromSignal(&InputSession::inputTextChanged),
             QMetaMethod::fromSignal(&InputSession::pastedRestChanged),
             QMetaMethod::fromSignal(&InputSession::previewChanged),
             QMetaMethod::fromSignal(&InputSession::isPreviewHiddenChanged),
             QMetaMethod::fromSignal(&InputSession::resultLineChanged),
             QMetaMethod::fromSignal(&InputSession::resultTokenChanged),
             QMetaMethod::fromSignal(&InputSession::editingChanged),
             QMetaMethod::fromSignal(&InputSession::timePiecesChanged),
         }) {
        connections_ << connect(&input, signal, this, refreshSlot);
    }
    const QMetaObject& appType = *app_->metaObject();
    for (const char* name : appSignals) {
        const int index = appType.indexOfSignal(name);
        if (index >= 0) connections_ << connect(app_, appType.method(index), this, refreshSlot);
    }
    if (HotKeySettings* keys = hooks()->settings().hotKeys()) {
        connections_ << connect(keys, &HotKeySettings::hotKeyChanged, this,
                                &MenuBarInputState::changed);
        connections_ << connect(keys, &HotKeySettings::hotKeyRegisteredChanged, this,
                                &MenuBarInputState::changed);
    }
    connections_ << connect(this, &MenuBarInputState::changed, this,
                            &MenuBarInputState::followResultLine);
    if (tracksResultLine_) {
        hideTimer_ = std::make_unique<ResultLineHideTimer>(
            hooks()->viewScheduler(), [&input] { return input.resultToken(); },
            [&input] { input.dismissResultLine(); });
    }
}

void MenuBarInputState::refresh() { Q_EMIT changed(); }

void MenuBarInputState::setTracksResultLine(bool tracks) {
    if (tracksResultLine_ == tracks) return;
    tracksResultLine_ = tracks;
    connectApp();
    Q_EMIT tracksResultLineChanged();
    refresh();
}

void MenuBarInputState::setHovering(bool hovering) {
    if (hovering_ == hovering) return;
    hovering_ = hovering;
    refresh();
}

// The hide timer follows the shown line and its key; a line that goes leaves no hover and
// no frame behind.
void MenuBarInputState::followResultLine() {
    if (!hideTimer_ || !hooks()) return;
    if (resultLineShown()) {
        hideTimer_->show({hooks()->panelInput().resultToken(), hovering_});
        return;
    }
    hideTimer_->stop();
    hooks()->setResultLineFrame(QRectF());
    if (hovering_) {
        hovering_ = false;
        Q_EMIT changed();
    }
}

int MenuBarInputState::pastedCount() const {
    return hooks() ? pastedLineCount(hooks()->panelInput().pastedRest()) : 0;
}

QString MenuBarInputState::fieldLabel() const { return inputFieldLabel(pastedCount()); }

QString MenuBarInputState::hotKeyHint() const {
    if (!hooks()) return {};
    const HotKeySettings* keys = hooks()->settings().hotKeys();
    const bool registered = keys != nullptr && keys->hotKeyRegistered();
    if (!registered && !hooks()->showsShortcutHintForTesting()) return {};
    return hotKeyHintText(keys ? keys->hotKey() : HotKeySetting::none());
}

QString MenuBarInputState::overlay() const {
    if (!hooks()) return rawValue(PreviewOverlayContent::none);
    const InputSession& input = hooks()->panelInput();
    PreviewOverlayInputs in;
    in.showsFirstRunLine = hooks()->showsFirstRunLine();
    in.visibleClipboardLine = hooks()->visibleClipboardLine();
    in.clipboardEnabledNotice = hooks()->clipboardEnabledNotice();
    in.textEmpty = input.text().isEmpty();
    in.previewVisible = input.visiblePreview().has_value();
    in.resultLineShown = input.resultLine().has_value();
    in.previewSuppressed = input.previewSuppressed();
    return rawValue(previewOverlayContent(in));
}

bool MenuBarInputState::resultLineShown() const {
    if (!hooks()) return false;
    const InputSession& input = hooks()->panelInput();
    return input.resultLine().has_value() && !input.visiblePreview().has_value();
}

QVariantMap MenuBarInputState::resultLine() const {
    if (!resultLineShown()) return {};
    const InputSave::ResultLine& line = *hooks()->panelInput().resultLine();
    return {{QStringLiteral("head"), line.head},
            {QStringLiteral("tail"), line.tail},
            {QStringLiteral("title"), line.head},
            {QStringLiteral("calendarID"), line.calendarID.value_or(QString())},
            {QStringLiteral("note"), line.note.value_or(QString())},
            {QStringLiteral("showsCalendarLink"), line.showsCalendarLink}};
}

QVariantMap MenuBarInputState::preview() const {
    if (!hooks()) return {};
    const std::optional<InputPreview> preview = hooks()->panelInput().visiblePreview();
    if (!preview) return {};
    return {{QStringLiteral("kind"), previewKind(*preview)},
            {QStringLiteral("canSave"), preview->canSave}};
}

double MenuBarInputState::previewExtraHeight() const {
    return hooks() ? hooks()->panelInput().previewExtraHeight() : 0;
}

// ---- the field ----

void MenuBarInputState::edit(const QString& text, int caret, bool composing) {
    if (hooks()) hooks()->panelInput().textChanged(text, caret, composing);
}

void MenuBarInputState::moveCaret(int caret) {
    if (!hooks()) return;
    InputSession& input = hooks()->panelInput();
    if (input.cursor() != caret) input.setCursor(caret);
    input.refreshCompletion();
}

bool MenuBarInputState::key(const QString& name, bool command) {
    const std::optional<KeyTextField::Key::Kind> kind = KeyTextField::keyKind(name);
    if (!hooks() || !kind) return false;
    return hooks()->panelInput().handleKey({*kind, command});
}

QVariant MenuBarInputState::paste(const QString& text) {
    if (!hooks()) return {};
    const std::optional<QString> replacement = hooks()->panelInput().handlePaste(text);
    return replacement ? QVariant(*replacement) : QVariant();
}

void MenuBarInputState::fieldTapped() {
    if (!hooks() || !hooks()->dismissDayListAndDetail()) return;
    InputSession& input = hooks()->panelInput();
    static_cast<void>(input.closeRowEdit());
    input.unhidePreview();
}

// ---- the result line ----

void MenuBarInputState::openResultCalendarApp() {
    if (!hooks() || !hooks()->panelInput().resultLine()) return;
    const QDateTime day = hooks()->panelInput().resultLine()->day;
    const QPointer<QObject> app = app_;
    MenuBarInputHooks* state = hooks();
    hooks()
        ->actions()
        .openCalendarApp(day, QStringLiteral("inputResult"))
        .then(this, [app, state](const std::optional<CalendarOpenResult>& result) {
            if (app && result == CalendarOpenResult::denied)
                state->access().setAutomationNoticePending(true);
        });
}

QVariant MenuBarInputState::dotColor(const QString& calendarID, bool dark) const {
    if (!hooks()) return {};
    const std::optional<CalendarPalette> palette = hooks()->schedule().palette(calendarID);
    if (!palette) return {};
    return palette->dot.resolve(plainAppearance(dark));
}

void MenuBarInputState::reportResultLineFrame(const QRectF& frame) {
    if (hooks() && resultLineShown()) hooks()->setResultLineFrame(frame);
}

// ---- the overlay and the clipboard lines ----

double MenuBarInputState::searchListMaxHeight(double panelHeight) const {
    return velmoran::searchListMaxHeight(panelHeight);
}

void MenuBarInputState::openPreviewSettings() {
    if (hooks()) hooks()->openSettings(QStringLiteral("previewLine"));
}

void MenuBarInputState::openPrivacySettings() {
    if (!hooks()) return;
    if (const auto& closePanel = hooks()->actions().closePanel())
        closePanel(QStringLiteral("openSettings"));
    SystemExternalOpener::openPrivacySettings(PrivacyPane::calendars);
}

void MenuBarInputState::previewCardTapped() {
    if (hooks()) static_cast<void>(hooks()->panelInput().closeRowEdit());
}

void MenuBarInputState::acceptClipboardPaste() {
    if (hooks()) hooks()->pasteClipboard(QStringLiteral("link"));
}

void MenuBarInputState::acceptClipboardOffer() {
    if (hooks()) hooks()->acceptClipboardOffer();
}

void MenuBarInputState::declineClipboardOffer() {
    if (hooks()) hooks()->declineClipboardOffer();
}

}  // namespace velmoran
