/*
 * Moves keyboard focus off the capture item when the user cancels or clicks outside it during a
 * hot key recording, and centres the window on its screen. Without settings it counts as not
 * recording.
 */
#include "windows/RecorderHostWindow.h"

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
    // Clearing one item can leave focus on an enclosing scope, so it is read again and moved to
    // the content item if needed.
    if (QQuickItem* focus = activeFocusItem()) {
        if (focus != contentItem()) contentItem()->forceActiveFocus();
    }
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

void RecorderHostWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isRecording() && captureHasFocus()) {
        QQuickItem* capture = activeFocusItem();
        // Runs before the base handler, so an item that takes focus from this click keeps it. The
        // point is mapped because contains() expects the item's own coordinates.
        if (!capture->contains(capture->mapFromScene(event->scenePosition()))) dropKeyFocus();
    }
    QQuickWindow::mousePressEvent(event);
}

}  // namespace velmoran
