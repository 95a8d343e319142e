#include "views/settings/HotKeyCaptureItem.h"

#include <QKeyEvent>

#include "foundation/AssignIfChanged.h"
#include "foundation/HotKeySettings.h"
#include "foundation/SettingsModel.h"
#include "hotkeys/QtKeyCodes.h"
#include "views/settings/SettingsSources.h"
#include "windows/KeyNames.h"
#include "windows/RecorderHostWindow.h"

namespace velmoran {

QString recorderFieldText(bool recording, quint32 liveModifiers, const HotKeySetting& setting) {
    if (recording) {
        return liveModifiers == 0 ? QStringLiteral("단축키를 눌러 주세요")
                                  : modifierSymbols(liveModifiers) + QStringLiteral(" …");
    }
    if (setting.isNone()) return QStringLiteral("없음");
    return modifierSymbols(setting.combo->modifiers) + keyName(setting.combo->keyCode);
}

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

QString recorderLabel(GlobalKeyTarget target, bool recording, const HotKeySetting& setting) {
    if (recording) return QStringLiteral("단축키를 눌러 주세요");
    const QString name = target == GlobalKeyTarget::input ? QStringLiteral("어디서나 입력창 열기")
                                                          : QStringLiteral("어디서나 앱 열기");
    if (setting.isNone()) return name + QStringLiteral(" 단축키, 없음");
    QStringList words = spokenModifierNames(setting.combo->modifiers);
    words.append(keyName(setting.combo->keyCode));
    return name + QStringLiteral(" 단축키, ") + words.join(u' ');
}

void followHotKeys(HotKeySettings& keys, QObject* receiver, const std::function<void()>& changed) {
    for (auto signal :
         {&HotKeySettings::hotKeyChanged, &HotKeySettings::appHotKeyChanged,
          &HotKeySettings::hotKeyNoticeChanged, &HotKeySettings::appHotKeyNoticeChanged,
          &HotKeySettings::isRecordingHotKeyChanged, &HotKeySettings::recordingTargetChanged}) {
        QObject::connect(&keys, signal, receiver, changed);
    }
}

HotKeyCaptureItem::HotKeyCaptureItem(QQuickItem* parent) : QQuickItem(parent) {
    setObjectName(RecorderHostWindow::captureItemName);
    setFlag(ItemIsFocusScope, false);
    setActiveFocusOnTab(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

void HotKeyCaptureItem::setAppState(AppStateObject* app) {
    if (app == appState_) return;
    if (HotKeySettings* before = hotKeys()) disconnect(before, nullptr, this, nullptr);
    appState_ = app;
    settings_ = app && app->viewHooks().settings ? &app->viewHooks().settings->settings : nullptr;
    if (HotKeySettings* keys = hotKeys()) {
        followHotKeys(*keys, this, [this] { Q_EMIT displayChanged(); });
    }
    Q_EMIT appStateChanged();
    Q_EMIT displayChanged();
}

QString HotKeyCaptureItem::target() const { return rawValue(target_); }

void HotKeyCaptureItem::setTarget(const QString& target) {
    const std::optional<GlobalKeyTarget> value = fromRawValue<GlobalKeyTarget>(target);
    if (!value || *value == target_) return;
    target_ = *value;
    Q_EMIT targetChanged();
    Q_EMIT displayChanged();
}

HotKeySettings* HotKeyCaptureItem::hotKeys() const {
    return appState_ && settings_ ? settings_->hotKeys() : nullptr;
}

HotKeySetting HotKeyCaptureItem::setting() const {
    return hotKeys() ? hotKeys()->setting(target_) : HotKeySetting::none();
}

bool HotKeyCaptureItem::recording() const {
    const HotKeySettings* keys = hotKeys();
    return keys && keys->isRecordingHotKey() && keys->recordingTarget() == target_;
}

QString HotKeyCaptureItem::fieldText() const {
    return recorderFieldText(recording(), liveModifiers_, setting());
}

QString HotKeyCaptureItem::label() const { return recorderLabel(target_, recording(), setting()); }

bool HotKeyCaptureItem::dimmed() const { return recording() || setting().isNone(); }

bool HotKeyCaptureItem::struck() const {
    return !recording() && hotKeys() && hotKeys()->notice(target_) == HotKeyNotice::failedAtLaunch;
}

bool HotKeyCaptureItem::clearable() const { return !recording() && !setting().isNone(); }

void HotKeyCaptureItem::clear() {
    if (HotKeySettings* keys = hotKeys()) keys->clearHotKey(target_);
}

void HotKeyCaptureItem::setLiveModifiers(quint32 modifiers) {
    if (assignIfChanged(this, liveModifiers_, modifiers,
                        &HotKeyCaptureItem::liveModifiersChanged)) {
        Q_EMIT displayChanged();
    }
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
        keys->beginHotKeyRecording(target_);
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
        clear();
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
    const GlobalHotKeyCombo combo{*platform::keyCodeForQtKey(event->key()),
                                  platform::storedModifiers(event->modifiers())};
    keys->recordHotKey(combo, target_);
    // Without a modifier, or refused: it keeps recording so another combination can follow.
    if ((combo.modifiers & HotKeyModifier::all) == 0 || keys->notice(target_)) return;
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
