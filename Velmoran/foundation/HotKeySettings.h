// The hot-key half of the settings: the stored setting of each global hot key, whether the
// desktop holds it for the app, the notice that explains a refusal, and the recording of a
// new combination in the settings window. The settings model holds one as its `hotKeys`;
// the services do the talking to the window system, this model only decides when to
// register, release and ask. Main thread only.
#pragma once

#include <QObject>
#include <QProperty>
#include <QString>
#include <memory>
#include <optional>

#include "foundation/HotKeyService.h"
#include "foundation/Journal.h"
#include "foundation/Preferences.h"

namespace velmoran {

// Why a hot key is not working, shown under it in the settings.
enum class HotKeyNotice {
    noModifier,      // pressed without Ctrl, Alt, Super or Shift
    system,          // one of the desktop's own shortcuts
    taken,           // another program holds it
    failedAtLaunch,  // the stored key could not be registered at launch
    duplicate,       // the other hot key has the same combination
    unavailable,     // this session offers no global keys
};

template <>
struct EnumCases<HotKeyNotice> {
    static constexpr std::array<std::pair<HotKeyNotice, const char*>, 6> cases{{
        {HotKeyNotice::noModifier, "noModifier"},
        {HotKeyNotice::system, "system"},
        {HotKeyNotice::taken, "taken"},
        {HotKeyNotice::failedAtLaunch, "failedAtLaunch"},
        {HotKeyNotice::duplicate, "duplicate"},
        {HotKeyNotice::unavailable, "unavailable"},
    }};
};

// The sentence the settings page shows for a notice.
QString hotKeyNoticeText(HotKeyNotice notice);
// The sentence that describes a key without a notice; appName is the app's display name.
QString hotKeyDescription(GlobalKeyTarget target, const HotKeySetting& setting,
                          const QString& appName);
// The extra line of the full page under an input key without a notice.
QString hotKeyOverlapHint();

class HotKeySettings : public QObject {
    Q_OBJECT
    /// The input key's setting, from "VelmoranHotKey".
    Q_PROPERTY(velmoran::HotKeySetting hotKey READ hotKey NOTIFY hotKeyChanged)
    /// The panel key's setting, from "VelmoranAppHotKey".
    Q_PROPERTY(velmoran::HotKeySetting appHotKey READ appHotKey NOTIFY appHotKeyChanged)
    /// The input key is held for the app, or suspended while it is recorded.
    Q_PROPERTY(bool hotKeyRegistered READ hotKeyRegistered NOTIFY hotKeyRegisteredChanged)
    /// The panel key is held for the app, or suspended while it is recorded.
    Q_PROPERTY(bool appHotKeyRegistered READ appHotKeyRegistered NOTIFY appHotKeyRegisteredChanged)
    /// Why the input key is not working; none when it is.
    Q_PROPERTY(std::optional<velmoran::HotKeyNotice> hotKeyNotice READ hotKeyNotice NOTIFY
                   hotKeyNoticeChanged)
    /// Why the panel key is not working; none when it is.
    Q_PROPERTY(std::optional<velmoran::HotKeyNotice> appHotKeyNotice READ appHotKeyNotice NOTIFY
                   appHotKeyNoticeChanged)
    /// A recorder captures keys; the settings window's own shortcuts are off meanwhile.
    Q_PROPERTY(bool isRecordingHotKey READ isRecordingHotKey NOTIFY isRecordingHotKeyChanged)
    /// The key being recorded.
    Q_PROPERTY(velmoran::GlobalKeyTarget recordingTarget READ recordingTarget NOTIFY
                   recordingTargetChanged)

public:
    // Reads both settings; calls no service. Without a panel-key service the panel key gets
    // an inert one.
    HotKeySettings(Preferences& preferences, std::shared_ptr<HotKeyService> hotKeyService,
                   std::shared_ptr<HotKeyService> appHotKeyService = nullptr,
                   QObject* parent = nullptr);

    [[nodiscard]] HotKeySetting hotKey() const { return hotKey_.value(); }
    [[nodiscard]] HotKeySetting appHotKey() const { return appHotKey_.value(); }
    [[nodiscard]] bool hotKeyRegistered() const { return hotKeyRegistered_.value(); }
    [[nodiscard]] bool appHotKeyRegistered() const { return appHotKeyRegistered_.value(); }
    [[nodiscard]] std::optional<HotKeyNotice> hotKeyNotice() const { return hotKeyNotice_.value(); }
    [[nodiscard]] std::optional<HotKeyNotice> appHotKeyNotice() const {
        return appHotKeyNotice_.value();
    }
    [[nodiscard]] bool isRecordingHotKey() const { return isRecordingHotKey_.value(); }
    [[nodiscard]] GlobalKeyTarget recordingTarget() const { return recordingTarget_.value(); }
    // The recording target's key was released so that its combination can be recorded.
    [[nodiscard]] bool suspendedForRecording() const { return suspendedForRecording_; }

    // The fields of one target.
    [[nodiscard]] HotKeySetting setting(GlobalKeyTarget target) const;
    [[nodiscard]] bool registered(GlobalKeyTarget target) const;
    [[nodiscard]] std::optional<HotKeyNotice> notice(GlobalKeyTarget target) const;
    [[nodiscard]] HotKeyService& service(GlobalKeyTarget target) const;

    // One line per recording start and end and per accepted or cleared key; none when unset.
    void setJournal(Journal journal) { journal_ = std::move(journal); }

    // At launch, once both press actions are set: input first, then app.
    void registerHotKeys();
    // The recorder took keyboard focus.
    void beginHotKeyRecording(GlobalKeyTarget target);
    // A key the recorder caught (all but Escape and Delete without modifiers).
    void recordHotKey(GlobalHotKeyCombo combo, GlobalKeyTarget target);
    // The recorder lost focus, or the window closed.
    void endHotKeyRecording();
    // The recorder caught Delete without modifiers, or the clear button was pressed.
    void clearHotKey(GlobalKeyTarget target);
    // Brings back the stored key of a target that a refused recording released.
    void restoreHotKey(GlobalKeyTarget target);

    // Plain setters: they change the field and notify only on a difference; storeHotKey also
    // writes the setting's stored form, always.
    void storeHotKey(const HotKeySetting& setting, GlobalKeyTarget target);
    void setHotKeyRegistered(bool flag, GlobalKeyTarget target);
    void setHotKeyNotice(std::optional<HotKeyNotice> notice, GlobalKeyTarget target);

signals:
    void hotKeyChanged();
    void appHotKeyChanged();
    void hotKeyRegisteredChanged();
    void appHotKeyRegisteredChanged();
    void hotKeyNoticeChanged();
    void appHotKeyNoticeChanged();
    void isRecordingHotKeyChanged();
    void recordingTargetChanged();

private:
    // The target's service can hold no key in this session.
    void showUnavailable(GlobalKeyTarget target);
    void journalChange(GlobalKeyTarget target);
    void journalRecording(bool recording);

    Preferences& preferences_;
    std::shared_ptr<HotKeyService> hotKeyService_;
    std::shared_ptr<HotKeyService> appHotKeyService_;
    Journal journal_;
    bool suspendedForRecording_ = false;

    Q_OBJECT_BINDABLE_PROPERTY(HotKeySettings, HotKeySetting, hotKey_,
                               &HotKeySettings::hotKeyChanged)
    Q_OBJECT_BINDABLE_PROPERTY(HotKeySettings, HotKeySetting, appHotKey_,
                               &HotKeySettings::appHotKeyChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(HotKeySettings, bool, hotKeyRegistered_, false,
                                         &HotKeySettings::hotKeyRegisteredChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(HotKeySettings, bool, appHotKeyRegistered_, false,
                                         &HotKeySettings::appHotKeyRegisteredChanged)
    Q_OBJECT_BINDABLE_PROPERTY(HotKeySettings, std::optional<HotKeyNotice>, hotKeyNotice_,
                               &HotKeySettings::hotKeyNoticeChanged)
    Q_OBJECT_BINDABLE_PROPERTY(HotKeySettings, std::optional<HotKeyNotice>, appHotKeyNotice_,
                               &HotKeySettings::appHotKeyNoticeChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(HotKeySettings, bool, isRecordingHotKey_, false,
                                         &HotKeySettings::isRecordingHotKeyChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(HotKeySettings, GlobalKeyTarget, recordingTarget_,
                                         GlobalKeyTarget::input,
                                         &HotKeySettings::recordingTargetChanged)
};

}  // namespace velmoran
