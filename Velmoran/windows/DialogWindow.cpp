#include "windows/DialogWindow.h"

#include <QKeyEvent>

namespace velmoran {

void DialogWindow::performClose() {
    if (!isVisible() || (shouldClose && !shouldClose())) return;
    Q_EMIT willClose();
    hide();
}

void DialogWindow::cancelOperation() { performClose(); }

bool DialogWindow::performKeyEquivalent(QKeyEvent*) { return false; }

bool DialogWindow::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (performKeyEquivalent(key)) return true;
        // Escape goes to the window before an item (a hot-key recorder) takes it as a key.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            cancelOperation();
            return true;
        }
    }
    if (event->type() == QEvent::Close) {
        event->ignore();
        performClose();
        return true;
    }
    return QQuickWindow::event(event);
}

}  // namespace velmoran
