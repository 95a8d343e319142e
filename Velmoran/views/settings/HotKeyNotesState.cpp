#include "views/settings/HotKeyNotesState.h"

#include "foundation/AssignIfChanged.h"
#include "foundation/BundleInfo.h"
#include "foundation/HotKeySettings.h"
#include "foundation/SettingsModel.h"
#include "views/settings/HotKeyCaptureItem.h"
#include "views/settings/SettingsSources.h"

namespace velmoran {

QStringList hotKeyFootnotes(GlobalKeyTarget target, const HotKeySetting& setting, bool compact,
                            const QString& appName) {
    QStringList lines{hotKeyDescription(target, setting, appName)};
    if (target == GlobalKeyTarget::input && !setting.isNone() && !compact) {
        lines.append(hotKeyOverlapHint());
    }
    return lines;
}

HotKeyNotesState::HotKeyNotesState(QObject* parent) : QObject(parent) {}

void HotKeyNotesState::setAppState(AppStateObject* app) {
    if (app == appState_) return;
    if (HotKeySettings* before = hotKeys()) disconnect(before, nullptr, this, nullptr);
    appState_ = app;
    settings_ = app && app->viewHooks().settings ? &app->viewHooks().settings->settings : nullptr;
    if (HotKeySettings* keys = hotKeys()) {
        followHotKeys(*keys, this, [this] { Q_EMIT notesChanged(); });
    }
    Q_EMIT appStateChanged();
    Q_EMIT notesChanged();
}

void HotKeyNotesState::setTarget(const QString& target) {
    const std::optional<GlobalKeyTarget> value = fromRawValue<GlobalKeyTarget>(target);
    if (!value || *value == target_) return;
    target_ = *value;
    Q_EMIT notesChanged();
}

void HotKeyNotesState::setCompact(bool compact) {
    assignIfChanged(this, compact_, compact, &HotKeyNotesState::notesChanged);
}

HotKeySettings* HotKeyNotesState::hotKeys() const {
    return appState_ && settings_ ? settings_->hotKeys() : nullptr;
}

QString HotKeyNotesState::notice() const {
    const HotKeySettings* keys = hotKeys();
    const std::optional<HotKeyNotice> notice = keys ? keys->notice(target_) : std::nullopt;
    return notice ? hotKeyNoticeText(*notice) : QString();
}

QStringList HotKeyNotesState::footnotes() const {
    const HotKeySettings* keys = hotKeys();
    if (!keys) return {};
    return hotKeyFootnotes(target_, keys->setting(target_), compact_, appDisplayName());
}

}  // namespace velmoran
