/*
 * Connects the panel's input views to the application state through MenuBarInputHooks. find()
 * picks up the hooks and the session, attached() connects the signals that can change the hint or
 * the overlay, and viewsChanged() computes both again and signals those that differ. Where this
 * state tracks the result line, attached() also creates the hide timer that resultLineFollowed()
 * starts and stops. The remaining calls pass clicks and frames on to the hooks, and do nothing
 * while there are none.
 */
#include "views/panel/MenuBarInputState.h"

#include <QMetaMethod>

#include "foundation/AssignIfChanged.h"
#include "foundation/HotKeySettings.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"
#include "views/panel/MenuBarInputRules.h"
#include "views/panel/PanelRootRules.h"

namespace velmoran {

namespace {

// The signals of the state and of its clipboard line after which the views' derived values
// are read again.
constexpr const char* appSignals[] = {"showsFirstRunLineChanged()"};
constexpr const char* clipboardSignals[] = {"lineChanged()", "enabledNoticeChanged()"};

MenuBarInputState::Overlay overlayOf(PreviewOverlayContent content) {
    using Overlay = MenuBarInputState::Overlay;
    // There is no default case, so a compiler that warns about unhandled enum values can point out
    // a content added later; none leaves the switch for the return below.
    switch (content) {
        case PreviewOverlayContent::none:
            break;
        case PreviewOverlayContent::firstRun:
            return Overlay::FirstRun;
        case PreviewOverlayContent::clipboardPaste:
            return Overlay::ClipboardPaste;
        case PreviewOverlayContent::clipboardOffer:
            return Overlay::ClipboardOffer;
        case PreviewOverlayContent::clipboardNotice:
            return Overlay::ClipboardNotice;
        case PreviewOverlayContent::previewOff:
            return Overlay::PreviewOff;
        case PreviewOverlayContent::previewCard:
            return Overlay::PreviewCard;
    }
    return Overlay::None;
}

}  // namespace

MenuBarInputState::MenuBarInputState(QObject* parent) : InputViewState(parent) {}

MenuBarInputState::~MenuBarInputState() = default;

InputViewState::Found MenuBarInputState::find(AppStateObject& app) {
    panelHooks_ = app.viewHooks().menuBarInput;
    // Without hooks the empty result goes back before panelInput() is called on a null pointer.
    if (!panelHooks_) return {};
    return {panelHooks_, &panelHooks_->panelInput()};
}

void MenuBarInputState::attached() {
    // The old timer's callbacks refer to the session it was made for, so it goes first, even when
    // no new state follows.
    hideTimer_.reset();
    MenuBarInputHooks* state = panelHooks();
    if (!state) return;
    // The hooks are plain interfaces whose signals are known here only by name, so the connections
    // go through the meta-object, with this one method as the receiver.
    const QMetaMethod changedSlot =
        metaObject()->method(metaObject()->indexOfSlot("viewsChanged()"));
    const auto followNamed = [&](QObject* sender, const auto& names) {
        const QMetaObject& type = *sender->metaObject();
        for (const char* name : names) {
            // A sender that lacks one of the names gives -1 and is skipped for that name.
            const int index = type.indexOfSignal(name);
            if (index >= 0) keep(connect(sender, type.method(index), this, changedSlot));
        }
    };
    followNamed(app(), appSignals);
    // ClipboardLineHooks is not itself a QObject, so a dynamic cast crosses over to the object
    // behind it; if that is no QObject, its signals are not followed.
    if (auto* line = dynamic_cast<QObject*>(&state->clipboardLine()))
        followNamed(line, clipboardSignals);
    if (HotKeySettings* keys = state->settings().hotKeys()) {
        keep(connect(keys, &HotKeySettings::hotKeyChanged, this, &MenuBarInputState::viewsChanged));
        keep(connect(keys, &HotKeySettings::hotKeyRegisteredChanged, this,
                     &MenuBarInputState::viewsChanged));
    }
    if (tracksResultLine_) {
        // The callbacks hold a reference to the session and ask for the token when they run, so
        // the session has to outlive the timer.
        InputSession& input = state->panelInput();
        hideTimer_ = std::make_unique<ResultLineHideTimer>(
            state->viewScheduler(), [&input] { return input.resultToken(); },
            [&input] { input.dismissResultLine(); });
    }
}

void MenuBarInputState::setTracksResultLine(bool tracks) {
    if (tracksResultLine_ == tracks) return;
    // Stored before following again, because attached() reads the flag to decide whether to create
    // the timer.
    tracksResultLine_ = tracks;
    followAgain();
    Q_EMIT tracksResultLineChanged();
    viewsChanged();
}

void MenuBarInputState::viewsChanged() {
    InputViewState::viewsChanged();
    // The getters compute afresh at each read; the told copies serve only to decide whether to
    // signal.
    assignIfChanged(this, toldHotKeyHint_, hotKeyHint(), &MenuBarInputState::hotKeyHintChanged);
    assignIfChanged(this, toldOverlay_, overlay(), &MenuBarInputState::overlayChanged);
}

// The hide timer follows the shown line and its key; a line that goes leaves no frame behind.
void MenuBarInputState::resultLineFollowed(bool shown) {
    if (!hideTimer_ || !panelHooks()) return;
    if (shown) {
        hideTimer_->show({panelHooks()->panelInput().resultToken(), hovering()});
        return;
    }
    hideTimer_->stop();
    panelHooks()->setResultLineFrame(QRectF());
}

QString MenuBarInputState::hotKeyHint() const {
    if (!panelHooks()) return {};
    const HotKeySettings* keys = panelHooks()->settings().hotKeys();
    const bool registered = keys != nullptr && keys->hotKeyRegistered();
    // Without key settings the hint stays empty unless the testing switch is on, and then reads
    // "Alt+Space".
    if (!registered && !panelHooks()->showsShortcutHintForTesting()) return {};
    return hotKeyHintText(keys ? keys->hotKey() : HotKeySetting::none());
}

MenuBarInputState::Overlay MenuBarInputState::overlay() const {
    if (!panelHooks()) return Overlay::None;
    const InputSession& input = panelHooks()->panelInput();
    // With text typed, a visible preview, no clipboard line and previews not suppressed, the quiet
    // rows fail and the result is PreviewCard.
    PreviewOverlayInputs in;
    in.showsFirstRunLine = panelHooks()->showsFirstRunLine();
    in.visibleClipboardLine = panelHooks()->clipboardLine().visibleLine();
    in.clipboardEnabledNotice = panelHooks()->clipboardLine().enabledNotice();
    in.textEmpty = input.text().isEmpty();
    in.previewVisible = input.visiblePreview().has_value();
    in.resultLineShown = input.resultLine().has_value();
    in.previewSuppressed = input.previewSuppressed();
    return overlayOf(previewOverlayContent(in));
}

void MenuBarInputState::fieldTapped() {
    // The dismissal is an action as well as a test: it runs first, and a false answer stops the
    // click before the shared handling.
    if (!panelHooks() || !panelHooks()->dismissDayListAndDetail()) return;
    InputViewState::fieldTapped();
}

// ---- the result line ----

void MenuBarInputState::reportResultLineFrame(const QRectF& frame) {
    // A frame reported after the line has gone is dropped; it would otherwise overwrite the empty
    // one set by resultLineFollowed().
    if (panelHooks() && resultLineShown()) panelHooks()->setResultLineFrame(frame);
}

double MenuBarInputState::resultLineTop(double layerHeight, double contentBottom,
                                        double lineHeight) const {
    return velmoran::resultLineTop(layerHeight, contentBottom, lineHeight);
}

// ---- the overlay and the clipboard lines ----

double MenuBarInputState::searchListMaxHeight(double panelHeight) const {
    // The namespace is needed: unqualified, the name would find this method and call it without
    // end.
    return velmoran::searchListMaxHeight(panelHeight);
}

void MenuBarInputState::previewCardTapped() {
    if (panelHooks()) static_cast<void>(panelHooks()->panelInput().rowEditor().close());
}

void MenuBarInputState::acceptClipboardPaste() {
    if (panelHooks()) panelHooks()->clipboardLine().paste(QStringLiteral("link"));
}

void MenuBarInputState::acceptClipboardOffer() {
    if (panelHooks()) panelHooks()->clipboardLine().accept();
}

void MenuBarInputState::declineClipboardOffer() {
    if (panelHooks()) panelHooks()->clipboardLine().decline();
}

}  // namespace velmoran
