/*
 * Ties the guide's model to a fixed-size window and to the application state. An open starts the
 * model first and then shows the window, which is made once and afterwards only hidden. A close
 * runs the other way: it ends in the model's close, whose hook comes back here to hide the window
 * and, if asked, open the panel.
 */
#include "windows/OnboardingWindowController.h"

#include <QKeyEvent>

#include "foundation/AppShortcut.h"
#include "foundation/BundleInfo.h"
#include "foundation/Log.h"
#include "foundation/SettingsModel.h"
#include "windows/VelmoranPanel.h"
#include "windows/WindowAppHooks.h"

namespace velmoran {

OnboardingWindow::OnboardingWindow() {
    setTitle(appDisplayName());
    setObjectName(QStringLiteral("onboarding-window"));
    setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
             Qt::CustomizeWindowHint);
    resize(OnboardingWindowController::contentSize);
    // Equal minimum and maximum keep the window at this one size.
    setMinimumSize(OnboardingWindowController::contentSize);
    setMaximumSize(OnboardingWindowController::contentSize);
}

bool OnboardingWindow::performKeyEquivalent(QKeyEvent* event) {
    // While a recorder captures, every key is the recorder's.
    if (isRecording() || !model) return false;
    const std::optional<AppShortcut> hit =
        firstMatch(static_cast<quint16>(event->nativeScanCode()), unmodifiedCharacters(event),
                   event->modifiers(), ShortcutScope::onboardingWindow);
    // A matched key counts as used even when the model then does nothing, such as back on the
    // first step.
    if (hit == AppShortcut::onboardingPrimary) {
        model->performPrimary();
        return true;
    }
    if (hit == AppShortcut::onboardingBack) {
        model->goBack();
        return true;
    }
    return false;
}

OnboardingWindowController::OnboardingWindowController(OnboardingWindowHooks& state,
                                                       QObject* parent)
    : QObject(parent), state_(state) {
    // The hooks keep a reference to the state, so it must outlive this controller.
    model_.readAuthorization = [&state] { return state.readCalendarAuthorization(); };
    model_.requestAccess = [&state] { return state.requestCalendarAccessAndWait(); };
    model_.openCalendarSettings = [&state] { state.openCalendarPrivacySettings(); };
    model_.journal = [&state](const JournalLine& line) {
        // Fetched anew for each line, so a journal set or replaced later is used from then on.
        if (const Journal journal = state.journal()) journal(line);
    };
    model_.requestClose = [this](OnboardingModel::CloseReason, bool openPanelAfter) {
        requestClose(openPanelAfter);
    };
}

OnboardingWindowController::~OnboardingWindowController() {
    // The callback captures this controller, so it goes before the members are torn down.
    if (window_) window_->shouldClose = {};
}

void OnboardingWindowController::bringForward() {
    window_->show();
    window_->raise();
    window_->requestActivate();
}

void OnboardingWindowController::openOnboardingWindow(OnboardingModel::Via via) {
    // An open guide keeps its step and only comes forward; anything else starts again at welcome.
    if (isVisible() && model_.isOpen()) {
        bringForward();
        return;
    }
    Log::app().log(QStringLiteral("onboarding open via=%1").arg(rawValue(via)));
    // Comes before makeWindow, so the content is built on a model that is already open.
    model_.open(via);
    if (!window_) makeWindow();
    window_->centre();
    bringForward();
}

void OnboardingWindowController::makeWindow() {
    window_ = std::make_unique<OnboardingWindow>();
    window_->settings = &state_.settings();
    window_->model = &model_;
    window_->shouldClose = [this] { return windowShouldClose(); };
    if (makeContent) makeContent(*window_, model_);
}

bool OnboardingWindowController::windowShouldClose() {
    if (!model_.isOpen()) return true;
    model_.close(OnboardingModel::CloseReason::closeButton, false);
    // The model's close has already hidden the window through requestClose, so the window itself
    // must not close.
    return false;
}

void OnboardingWindowController::requestClose(bool openPanelAfter) {
    // The guide's settings step holds the hot-key recorder.
    state_.settings().settingsWindowWillClose();
    if (window_) window_->hide();
    if (openPanelAfter && openPanel) openPanel();
}

}  // namespace velmoran
