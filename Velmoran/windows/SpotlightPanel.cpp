/*
 * Sends each key press through fixed stages: the detail-card closure, the window's shortcuts, the
 * items inside, and last the cancel closure for a plain Escape. The first stage that uses the key
 * ends the path.
 */
#include "windows/SpotlightPanel.h"

#include <QKeyEvent>

#include "foundation/AppShortcut.h"
#include "windows/SpotlightGeometry.h"
#include "windows/VelmoranPanel.h"

namespace velmoran {

SpotlightPanel::SpotlightPanel() {
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setColor(Qt::transparent);
    setObjectName(QStringLiteral("spotlight-window"));
    setGeometry(QRect(0, 0, static_cast<int>(spotlightCardWidth),
                      static_cast<int>(spotlightInitialCardHeight)));
}

bool SpotlightPanel::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        routeKeyPress(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QQuickWindow::event(event);
}

void SpotlightPanel::routeKeyPress(QKeyEvent* event) {
    if (onDetailKey && onDetailKey(event)) return;
    if (performKeyEquivalent(event)) return;
    // Cleared before delivery, so that an accepted event afterwards means an item took the key.
    event->setAccepted(false);
    QQuickWindow::event(event);
    if (event->isAccepted()) return;
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && onCancel) {
        onCancel();
    }
}

bool SpotlightPanel::performKeyEquivalent(QKeyEvent* event) {
    const auto keyCode = static_cast<quint16>(event->nativeScanCode());
    const std::optional<QString> characters = unmodifiedCharacters(event);
    // The table compares modifiers exactly: Ctrl+Shift+, is not Ctrl+,.
    if (matches(AppShortcut::openSettings, keyCode, characters, event->modifiers()) &&
        onOpenSettings) {
        onOpenSettings();
        return true;
    }
    // Unlike the settings shortcut, this one counts as used only if something was opened;
    // otherwise the key goes on to the items.
    return matches(AppShortcut::openInCalendarApp, keyCode, characters, event->modifiers()) &&
           onOpenInCalendarApp && onOpenInCalendarApp();
}

}  // namespace velmoran
