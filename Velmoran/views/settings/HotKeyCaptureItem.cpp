#include "views/settings/HotKeyCaptureItem.h"

#include <QKeyEvent>

#include "foundation/HotKeySettings.h"
#include "hotkeys/QtKeyCodes.h"
#include "windows/RecorderHostWindow.h"

namespace velmoran {

namespace {

// The bit of a modifier key itself: its press may come before its state shows it.
quint32 bitOfModifierKey(int key) {
    switch (key) {
        case Qt::Key_Control:
            return HotKeyModifier::ctrl;
        case Qt::Key_Shift:
            return HotKeyModifier::shift;
        case Qt::Key_Alt:
            return HotKeyModifier::alt;
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
            return HotKeyModifier::super;
        default:
            return 0;
    }
}

}  // namespace

HotKeyCaptureItem::HotKeyCaptureItem(QQuickItem* parent) : QQuickItem(parent) {
    setObjectName(RecorderHostWindow::captureItemName);
    setFlag(ItemIsFocusScope, false);
    setActiveFocusOnTab(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

void HotKeyCaptureItem::setRecorder(HotKeyRecorderState* recorder) {
    if (recorder == recorder_) return;
    recorder_ = recorder;
    Q_EMIT recorderChanged();
}

HotKeySettings* HotKeyCaptureItem::hotKeys() const {
    return recorder_ ? recorder_->hotKeys() : nullptr;
}

void HotKeyCaptureItem::setLiveModifiers(quint32 modifiers) {
    if (recorder_) recorder_->setLiveModifiers(modifiers);
}

bool HotKeyCaptureItem::event(QEvent* event) {
    // While it records, every key is its own, not a shortcut of the window or the app.
    if (event->type() == QEvent::ShortcutOverride && capturing_) {
        event->accept();
        return true;
    }
    return QQuickItem::event(event);
}

void HotKeyCaptureItem::focusInEvent(QFocusEvent* event) {
    QQuickItem::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // A window that opens on it, or code that moves the focus, does not start a recording.
    if (reason != Qt::MouseFocusReason && reason != Qt::TabFocusReason &&
        reason != Qt::BacktabFocusReason) {
        return;
    }
    if (HotKeySettings* keys = hotKeys()) {
        capturing_ = true;
        keys->beginHotKeyRecording(recorder_->targetKey());
    }
}

void HotKeyCaptureItem::focusOutEvent(QFocusEvent* event) {
    QQuickItem::focusOutEvent(event);
    if (!capturing_) return;
    capturing_ = false;
    if (HotKeySettings* keys = hotKeys()) keys->endHotKeyRecording();
    setLiveModifiers(0);
}

void HotKeyCaptureItem::mousePressEvent(QMouseEvent* event) {
    if (!hasActiveFocus()) forceActiveFocus(Qt::MouseFocusReason);
    event->accept();
}

void HotKeyCaptureItem::keyReleaseEvent(QKeyEvent* event) {
    if (!capturing_) return QQuickItem::keyReleaseEvent(event);
    const quint32 held = platform::storedModifiers(event->modifiers());
    setLiveModifiers(held & ~bitOfModifierKey(event->key()));
    event->accept();
}

void HotKeyCaptureItem::keyPressEvent(QKeyEvent* event) {
    if (!capturing_) return QQuickItem::keyPressEvent(event);
    event->accept();
    const quint32 modifiers = platform::storedModifiers(event->modifiers());
    if (event->key() == Qt::Key_Escape) return stop();
    if (event->key() == Qt::Key_Backspace && modifiers == 0) {
        if (recorder_) recorder_->clear();
        return stop();
    }
    const std::optional<quint32> keyCode = platform::keyCodeForQtKey(event->key());
    // A modifier alone, or a key the stored form has no code for.
    if (!keyCode) return setLiveModifiers(modifiers | bitOfModifierKey(event->key()));
    record(event);
}

void HotKeyCaptureItem::record(QKeyEvent* event) {
    HotKeySettings* keys = hotKeys();
    if (!keys) return;
    const GlobalKeyTarget target = recorder_->targetKey();
    const GlobalHotKeyCombo combo{*platform::keyCodeForQtKey(event->key()),
                                  platform::storedModifiers(event->modifiers())};
    keys->recordHotKey(combo, target);
    // Without a modifier, or refused: it keeps recording so another combination can follow.
    if ((combo.modifiers & HotKeyModifier::all) == 0 || keys->notice(target)) return;
    stop();
}

void HotKeyCaptureItem::stop() {
    if (auto* host = qobject_cast<RecorderHostWindow*>(window())) {
        host->dropKeyFocus();
    } else {
        setFocus(false);
    }
}

}  // namespace velmoran
