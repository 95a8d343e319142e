/*
 * Opens, fills and closes the settings window, and turns its keys into section changes or a close.
 * An open tells the settings model first, then makes the window if there is none and brings it
 * forward. The window's close and activation signals come back to the controller, which passes
 * them on to the application state through its hooks.
 */
#include "windows/SettingsWindowController.h"

#include <QKeyEvent>

#include "foundation/AppShortcut.h"
#include "foundation/Log.h"
#include "foundation/SettingsModel.h"
#include "services/ActivityLog.h"
#include "windows/VelmoranPanel.h"
#include "windows/WindowAppHooks.h"

namespace velmoran {
namespace {

// The section a section shortcut shows: the same position in both lists.
std::optional<SettingsSection> sectionOf(AppShortcut shortcut) {
    const int first = static_cast<int>(AppShortcut::settingsGeneral);
    // The cast relies on both enums running in the same order without gaps: a shortcut whose value
    // is two above settingsGeneral gives index 2, the section of value 2.
    const int index = static_cast<int>(shortcut) - first;
    if (index < 0 || shortcut > AppShortcut::settingsAbout) return std::nullopt;
    return static_cast<SettingsSection>(index);
}

}  // namespace

SettingsWindow::SettingsWindow() {
    setTitle(QStringLiteral("설정"));
    setObjectName(QStringLiteral("settings-window"));
    setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
             Qt::CustomizeWindowHint);
    resize(SettingsWindowController::contentSize);
    // Equal minimum and maximum sizes keep the window at contentSize.
    setMinimumSize(SettingsWindowController::contentSize);
    setMaximumSize(SettingsWindowController::contentSize);
}

void SettingsWindow::cancelOperation() {
    if (isRecording()) {
        dropKeyFocus();
    } else {
        performClose();
    }
}

bool SettingsWindow::performKeyEquivalent(QKeyEvent* event) {
    if (isRecording() || !(event->modifiers() & Qt::ControlModifier)) return false;
    const std::optional<AppShortcut> hit =
        firstMatch(static_cast<quint16>(event->nativeScanCode()), unmodifiedCharacters(event),
                   event->modifiers(), ShortcutScope::settingsWindow);
    if (!hit) return false;
    if (*hit == AppShortcut::settingsClose) {
        performClose();
        return true;
    }
    const std::optional<SettingsSection> section = sectionOf(*hit);
    if (!section) return false;
    // The model may be gone by now; the key still counts as used.
    if (settings) settings->selectSection(*section, QStringLiteral("key"));
    return true;
}

SettingsWindowController::SettingsWindowController(SettingsWindowHooks& state, QObject* parent)
    : QObject(parent), state_(state) {}

SettingsWindowController::~SettingsWindowController() {
    // The window is destroyed after this body, and a signal it sends while closing down must not
    // reach a controller that is itself going away.
    if (window_) disconnect(window_.get(), nullptr, this, nullptr);
}

void SettingsWindowController::openSettingsWindow(const QString& via) {
    if (const Journal journal = state_.journal()) {
        journal(
            {{QStringLiteral("t"), QStringLiteral("settings.open")}, {QStringLiteral("via"), via}});
    }
    Log::app().log(QStringLiteral("settings open via=%1").arg(via));
    recordActivity(ActivityKind::settingsOpen);
    state_.settings().settingsWindowDidOpen();
    if (!window_) makeSettingsWindow();
    // Centred only when hidden, so a window the user has moved stays where it is.
    if (!window_->isVisible()) window_->centre();
    window_->show();
    window_->raise();
    window_->requestActivate();
}

void SettingsWindowController::makeSettingsWindow() {
    window_ = std::make_unique<SettingsWindow>();
    // Set before makeContent runs, so the content finds the model in place.
    window_->settings = &state_.settings();
    connect(window_.get(), &RecorderHostWindow::willClose, this,
            &SettingsWindowController::windowWillClose);
    connect(window_.get(), &QWindow::activeChanged, this, [this] {
        // The signal comes for gaining and for losing activation; only a gain refreshes.
        if (window_ && window_->isActive()) windowDidBecomeKey();
    });
    if (makeContent) makeContent(*window_);
}

void SettingsWindowController::windowDidBecomeKey() {
    state_.settings().refreshLoginItem();
    state_.refreshReminderAuthorization();
}

void SettingsWindowController::windowWillClose() {
    state_.settings().settingsWindowWillClose();
    // The panel is asked for first and then moved to the remembered month, which must happen
    // before that month is cleared below. The clearing runs on every close, so an old month cannot
    // carry over to a later one.
    if (!closesWithoutReopeningPanel && !state_.isPanelVisible()) {
        state_.requestShowPanel();
        state_.returnToSettingsMonth();
    }
    state_.clearSettingsReturnMonth();
}

}  // namespace velmoran
