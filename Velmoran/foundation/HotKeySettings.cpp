/*
 * Tracks what each hot key is set to, whether its service holds it, and why not. The constructor
 * loads the stored settings, registerHotKeys then asks each service to hold its key, and a
 * recording runs from beginHotKeyRecording through any number of recordHotKey calls to
 * endHotKeyRecording. Setting, registration and notice are kept per target, while one
 * suspendedForRecording_ flag serves both. The end of a recording registers the stored key again
 * only if that flag is still set.
 */
#include "foundation/HotKeySettings.h"

#include <utility>

namespace velmoran {

QString hotKeyNoticeText(HotKeyNotice notice) {
    // A refusal at launch and a refusal while recording have the same cause and the same cure.
    static const QString taken =
        QStringLiteral("다른 앱이 쓰고 있어 등록하지 못했어요. 다른 조합을 골라 주세요.");
    switch (notice) {
        case HotKeyNotice::noModifier:
            return QStringLiteral("Ctrl, Alt, Super, Shift 중 하나 이상과 함께 눌러 주세요.");
        case HotKeyNotice::system:
            return QStringLiteral("시스템이 쓰는 단축키예요. 다른 조합을 골라 주세요.");
        case HotKeyNotice::taken:
        case HotKeyNotice::failedAtLaunch:
            return taken;
        case HotKeyNotice::duplicate:
            return QStringLiteral("다른 단축키와 같은 조합이에요. 다른 조합을 골라 주세요.");
        case HotKeyNotice::unavailable:
            return QStringLiteral("이 데스크톱에서는 전역 단축키를 쓸 수 없어요.");
    }
    return {};
}

QString hotKeyDescription(GlobalKeyTarget target, const HotKeySetting& setting,
                          const QString& appName) {
    // Goes by the setting alone: a stored key that failed to register still gets the sentence for
    // a set key.
    if (target == GlobalKeyTarget::input) {
        return setting.isNone() ? QStringLiteral("단축키 없이 트레이 창의 입력란만 써요.")
                                : QStringLiteral("어느 앱에서나 이 키로 입력창을 열어요.");
    }
    return setting.isNone() ? QStringLiteral("단축키 없이 트레이 아이콘으로만 열어요.")
                            : QStringLiteral("어느 앱에서나 이 키로 ") + appName +
                                  QStringLiteral(" 창을 열어요.");
}

QString hotKeyOverlapHint() {
    return QStringLiteral(
        "입력창이 열리지 않거나 다른 앱도 함께 반응하면 단축키가 겹쳤을 수 있어요.");
}

HotKeySettings::HotKeySettings(Preferences& preferences,
                               std::shared_ptr<HotKeyService> hotKeyService,
                               std::shared_ptr<HotKeyService> appHotKeyService, QObject* parent)
    : QObject(parent),
      preferences_(preferences),
      hotKeyService_(std::move(hotKeyService)),
      appHotKeyService_(appHotKeyService ? std::move(appHotKeyService)
                                         : std::make_shared<InertHotKeyService>()) {
    Q_ASSERT(hotKeyService_);
    hotKey_.setValue(preferences_.hotKeySetting(GlobalKeyTarget::input));
    appHotKey_.setValue(preferences_.hotKeySetting(GlobalKeyTarget::app));
}

HotKeySetting HotKeySettings::setting(GlobalKeyTarget target) const {
    return target == GlobalKeyTarget::input ? hotKey() : appHotKey();
}

bool HotKeySettings::registered(GlobalKeyTarget target) const {
    return target == GlobalKeyTarget::input ? hotKeyRegistered() : appHotKeyRegistered();
}

std::optional<HotKeyNotice> HotKeySettings::notice(GlobalKeyTarget target) const {
    return target == GlobalKeyTarget::input ? hotKeyNotice() : appHotKeyNotice();
}

// Both pointers can be dereferenced: the constructor requires the input service and puts an inert
// one in place of a missing app service.
HotKeyService& HotKeySettings::service(GlobalKeyTarget target) const {
    return target == GlobalKeyTarget::input ? *hotKeyService_ : *appHotKeyService_;
}

void HotKeySettings::storeHotKey(const HotKeySetting& setting, GlobalKeyTarget target) {
    if (target == GlobalKeyTarget::input) {
        hotKey_.setValue(setting);
    } else {
        appHotKey_.setValue(setting);
    }
    preferences_.setHotKeySetting(target, setting);
}

void HotKeySettings::setHotKeyRegistered(bool flag, GlobalKeyTarget target) {
    if (target == GlobalKeyTarget::input) {
        hotKeyRegistered_.setValue(flag);
    } else {
        appHotKeyRegistered_.setValue(flag);
    }
}

void HotKeySettings::setHotKeyNotice(std::optional<HotKeyNotice> notice, GlobalKeyTarget target) {
    if (target == GlobalKeyTarget::input) {
        hotKeyNotice_.setValue(notice);
    } else {
        appHotKeyNotice_.setValue(notice);
    }
}

void HotKeySettings::registerHotKeys() {
    for (const GlobalKeyTarget target : allCases<GlobalKeyTarget>()) {
        const HotKeySetting stored = setting(target);
        HotKeyService& keys = service(target);
        if (keys.isUnavailableHere()) {
            showUnavailable(target);
        } else if (stored.combo && keys.canRegister()) {
            const bool accepted = keys.registerHotKey(*stored.combo);
            setHotKeyRegistered(accepted, target);
            // A refusal leaves the setting as stored, so the combination can still be shown along
            // with the reason.
            setHotKeyNotice(accepted ? std::nullopt : std::optional(HotKeyNotice::failedAtLaunch),
                            target);
        } else {
            // No stored key, or a service that cannot register: the key counts as not held, and
            // the notice is left as it was.
            setHotKeyRegistered(false, target);
        }
    }
}

void HotKeySettings::beginHotKeyRecording(GlobalKeyTarget target) {
    // Journaled only when no recording is running, so a second begin without an end writes no
    // second start line.
    if (!isRecordingHotKey()) journalRecording(true);
    isRecordingHotKey_.setValue(true);
    recordingTarget_.setValue(target);
    // A refusal at launch stays visible until a key is accepted or cleared; a session without
    // global keys stays one.
    if (service(target).isUnavailableHere()) return;
    if (notice(target) != HotKeyNotice::failedAtLaunch) setHotKeyNotice(std::nullopt, target);
    // Released, so that pressing the current combination reaches the recorder.
    if (registered(target) && !suspendedForRecording_) {
        service(target).unregisterHotKey();
        // The registered field stays true while the key is released, so this flag is what tells
        // restoreHotKey and endHotKeyRecording that the key was let go.
        suspendedForRecording_ = true;
    }
}

void HotKeySettings::recordHotKey(GlobalHotKeyCombo combo, GlobalKeyTarget target) {
    if (service(target).isUnavailableHere()) {
        showUnavailable(target);
        return;
    }
    // Checked before the service is touched, so the current key needs no restoring. Space alone
    // (49, mask 0) is refused here, while Shift with Space (mask 0x200) passes.
    if ((combo.modifiers & HotKeyModifier::all) == 0) {
        setHotKeyNotice(HotKeyNotice::noModifier, target);
        return;
    }
    const GlobalKeyTarget other =
        target == GlobalKeyTarget::input ? GlobalKeyTarget::app : GlobalKeyTarget::input;
    // Stays taken only when both checks below pass and the service itself refuses the combination.
    HotKeyNotice refusal = HotKeyNotice::taken;
    // Compares with the other key's setting, whether or not that key is registered. The checks
    // that grab nothing come first, because registerHotKey drops the old key even when it refuses.
    if (setting(other).combo == combo) {
        refusal = HotKeyNotice::duplicate;
    } else if (service(target).isSystemHotKey(combo)) {
        refusal = HotKeyNotice::system;
    } else if (service(target).registerHotKey(combo)) {
        // The service now holds the new key; with the flag still set, endHotKeyRecording would
        // register it once more.
        suspendedForRecording_ = false;
        storeHotKey(HotKeySetting::of(combo), target);
        setHotKeyRegistered(true, target);
        setHotKeyNotice(std::nullopt, target);
        journalChange(target);
        return;
    }
    setHotKeyNotice(refusal, target);
    // Needed when registerHotKey refused, since it has released the old key by then. The notice
    // set above stays.
    restoreHotKey(target);
}

void HotKeySettings::showUnavailable(GlobalKeyTarget target) {
    // Never shown as set: the stored key stays in the preferences for a session that can
    // hold it, and the settings show none with the reason.
    if (target == GlobalKeyTarget::input) {
        // Set directly, because storeHotKey would also write none to the preferences.
        hotKey_.setValue(HotKeySetting::none());
    } else {
        appHotKey_.setValue(HotKeySetting::none());
    }
    setHotKeyRegistered(false, target);
    setHotKeyNotice(HotKeyNotice::unavailable, target);
}

void HotKeySettings::restoreHotKey(GlobalKeyTarget target) {
    // While suspended, the end of the recording brings the key back.
    if (suspendedForRecording_) return;
    const HotKeySetting stored = setting(target);
    // The field still tells whether the key was held before the refusal, so a key that was not
    // held is not grabbed now.
    if (!stored.combo || !registered(target)) return;
    setHotKeyRegistered(service(target).registerHotKey(*stored.combo), target);
}

void HotKeySettings::endHotKeyRecording() {
    if (isRecordingHotKey()) journalRecording(false);
    isRecordingHotKey_.setValue(false);
    if (!suspendedForRecording_) return;
    suspendedForRecording_ = false;
    const GlobalKeyTarget target = recordingTarget();
    if (const HotKeySetting stored = setting(target); stored.combo) {
        // The combination can be refused this time, for example when another program took it
        // meanwhile; registered then turns false, but no notice is set here.
        setHotKeyRegistered(service(target).registerHotKey(*stored.combo), target);
    }
}

void HotKeySettings::clearHotKey(GlobalKeyTarget target) {
    suspendedForRecording_ = false;
    service(target).unregisterHotKey();
    storeHotKey(HotKeySetting::none(), target);
    setHotKeyRegistered(false, target);
    setHotKeyNotice(service(target).isUnavailableHere() ? std::optional(HotKeyNotice::unavailable)
                                                        : std::nullopt,
                    target);
    journalChange(target);
}

// Reads the current setting, so it must run after storeHotKey. Ctrl+Alt+Space is written as
// "49:2304", a cleared key as "none".
void HotKeySettings::journalChange(GlobalKeyTarget target) {
    if (!journal_) return;
    journal_(
        {{QStringLiteral("t"), QStringLiteral("settings.change")},
         {QStringLiteral("key"), target == GlobalKeyTarget::input ? QStringLiteral("hotKey")
                                                                  : QStringLiteral("appHotKey")},
         {QStringLiteral("value"), comboDescription(setting(target))}});
}

void HotKeySettings::journalRecording(bool recording) {
    if (!journal_) return;
    journal_(
        {{QStringLiteral("t"), QStringLiteral("settings.hotkey.recording")},
         {QStringLiteral("value"), recording ? QStringLiteral("true") : QStringLiteral("false")}});
}

}  // namespace velmoran
