/*
 * Derives a recorder's display from its target, the hot-key settings and the modifiers held during
 * capture. attach keeps the settings model, follow ties the hot keys' signals to refresh, and the
 * recorder's refresh sends displayChanged, after which bindings call the getters again. The stored
 * key is not copied into the state, so the getters ask the settings each time and also answer when
 * there are none.
 */
#include "views/settings/HotKeyRecorderState.h"

#include "foundation/AssignIfChanged.h"
#include "foundation/HotKeySettings.h"
#include "foundation/SettingsModel.h"
#include "views/settings/SettingsSources.h"
#include "windows/KeyNames.h"

namespace velmoran {

QString recorderFieldText(bool recording, quint32 liveModifiers, const HotKeySetting& setting) {
    if (recording) {
        return liveModifiers == 0 ? QStringLiteral("단축키를 눌러 주세요")
                                  : modifierSymbols(liveModifiers) + QStringLiteral(" …");
    }
    if (setting.isNone()) return QStringLiteral("없음");
    // combo is dereferenced without a test, so the isNone() return above must stay ahead of this
    // line.
    return modifierSymbols(setting.combo->modifiers) + keyName(setting.combo->keyCode);
}

QString recorderLabel(GlobalKeyTarget target, bool recording, const HotKeySetting& setting) {
    if (recording) return QStringLiteral("단축키를 눌러 주세요");
    const QString name = target == GlobalKeyTarget::input ? QStringLiteral("어디서나 입력창 열기")
                                                          : QStringLiteral("어디서나 앱 열기");
    if (setting.isNone()) return name + QStringLiteral(" 단축키, 없음");
    QStringList words = spokenModifierNames(setting.combo->modifiers);
    words.append(keyName(setting.combo->keyCode));
    return name + QStringLiteral(" 단축키, ") + words.join(u' ');
}

void HotKeyTargetState::attach(AppStateObject* app) {
    settings_ = app && app->viewHooks().settings ? &app->viewHooks().settings->settings : nullptr;
}

void HotKeyTargetState::follow() {
    HotKeySettings* keys = hotKeys();
    if (!keys) return;
    for (auto signal :
         {&HotKeySettings::hotKeyChanged, &HotKeySettings::appHotKeyChanged,
          &HotKeySettings::hotKeyNoticeChanged, &HotKeySettings::appHotKeyNoticeChanged,
          &HotKeySettings::isRecordingHotKeyChanged, &HotKeySettings::recordingTargetChanged}) {
        // The signals of both targets are followed, whichever one is shown, so setTarget needs no
        // new connections, just a refresh.
        keep(connect(keys, signal, this, [this] { refresh(); }));
    }
}

void HotKeyTargetState::setTarget(const QString& target) {
    const std::optional<GlobalKeyTarget> value = fromRawValue<GlobalKeyTarget>(target);
    // An unknown name leaves the target as it was, and naming the current one again sends no
    // signal.
    if (!value || *value == target_) return;
    target_ = *value;
    Q_EMIT targetChanged();
    refresh();
}

HotKeySettings* HotKeyTargetState::hotKeys() const {
    // app() is tested before settings_, because that plain pointer may be read only while the
    // application state lives.
    return app() && settings_ ? settings_->hotKeys() : nullptr;
}

HotKeySetting HotKeyTargetState::setting() const {
    return hotKeys() ? hotKeys()->setting(targetKey()) : HotKeySetting::none();
}

void HotKeyRecorderState::setLiveModifiers(quint32 modifiers) {
    if (assignIfChanged(this, liveModifiers_, modifiers,
                        &HotKeyRecorderState::liveModifiersChanged)) {
        // The field text depends on the held modifiers too, so a real change sends both signals;
        // an equal value sends neither.
        Q_EMIT displayChanged();
    }
}

bool HotKeyRecorderState::recording() const {
    const HotKeySettings* keys = hotKeys();
    // The settings hold one recording flag for both targets, so the target must match as well:
    // while the app key records, the input key's recorder stays idle.
    return keys && keys->isRecordingHotKey() && keys->recordingTarget() == targetKey();
}

QString HotKeyRecorderState::fieldText() const {
    return recorderFieldText(recording(), liveModifiers_, setting());
}

QString HotKeyRecorderState::label() const {
    return recorderLabel(targetKey(), recording(), setting());
}

bool HotKeyRecorderState::dimmed() const { return recording() || setting().isNone(); }

bool HotKeyRecorderState::struck() const {
    // A target without a notice compares unequal to failedAtLaunch, so its text is not struck.
    return !recording() && hotKeys() &&
           hotKeys()->notice(targetKey()) == HotKeyNotice::failedAtLaunch;
}

bool HotKeyRecorderState::clearable() const { return !recording() && !setting().isNone(); }

void HotKeyRecorderState::clear() {
    if (HotKeySettings* keys = hotKeys()) keys->clearHotKey(targetKey());
}

}  // namespace velmoran
