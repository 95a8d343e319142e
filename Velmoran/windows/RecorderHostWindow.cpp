#include "windows/RecorderHostWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QScreen>

#include "foundation/HotKeySettings.h"
#include "foundation/SettingsModel.h"

namespace velmoran {
bool RecorderHostWindow::isRecording() const {
    return settings && settings->hotKeys()->isRecordingHotKey();
}

bool RecorderHostWindow::captureHasFocus() const {
    const QQuickItem* focus = activeFocusItem();
    return focus && focus->objectName() == captureItemName;
}

void RecorderHostWindow::dropKeyFocus() {
    if (QQuickItem* focus = activeFocusItem()) focus->setFocus(false);
    if (QQuickItem* focus = activeFocusItem()) {
        if (focus != contentItem()) contentItem()->forceActiveFocus();
    }
}

void RecorderHostWindow::performClose() {
    if (!isVisible() || (shouldClose && !shouldClose())) return;
    Q_EMIT willClose();
    hide();
}

void RecorderHostWindow::centre() {
    if (const QScreen* s = screen()) {
        const QRect free = s->availableGeometry();
        setPosition(free.center() - QPoint(width() / 2, height() / 2));
    }
}

void RecorderHostWindow::cancelOperation() {
    if (isRecording()) dropKeyFocus();
}

bool RecorderHostWindow::performKeyEquivalent(QKeyEvent*) { return false; }

bool RecorderHostWindow::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (performKeyEquivalent(key)) return true;
        // Escape ends a capture before the recorder sees it as a key to record.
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

void RecorderHostWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isRecording() && captureHasFocus()) {
        QQuickItem* capture = activeFocusItem();
        if (!capture->contains(capture->mapFromScene(event->scenePosition()))) dropKeyFocus();
    }
    QQuickWindow::mousePressEvent(event);
}

}  // namespace velmoran
