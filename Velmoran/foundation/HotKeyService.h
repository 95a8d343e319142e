// The two global hot keys as the settings see them: a key combination, the stored setting of
// one key, which key it is, and the service that holds a combination for the app.
//
// A combination keeps the stored form the preferences have always had: a virtual key code
// (49 is Space) and a modifier mask (0x100 Ctrl, 0x200 Shift, 0x800 Alt, 0x1000 Super). The
// hot-key layer translates both to the window system's own keys when it grabs them.
//
// The values live here rather than beside the system service because the settings, which
// store them, sit below the windows that own that service.
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>

#include "foundation/PreferenceEnums.h"
#include "hotkeys/KeyTable.h"

namespace velmoran {

// The modifier bits of a stored combination: ctrl, shift, alt, super, and all four.
namespace HotKeyModifier = platform::StoredModifier;

// One key with its modifiers; GlobalHotKey::Combo of the system service. It is the stored
// form that the hot-key layer grabs, so the settings and the layer share the one type.
using GlobalHotKeyCombo = platform::StoredKeyCombo;

// The input key's combination when none is stored: Ctrl+Alt+Space ("49:2304"). The desktops'
// own bindings leave it free, where Alt+Space opens the window menu or the launcher.
inline constexpr GlobalHotKeyCombo defaultInputHotKey{49,
                                                      HotKeyModifier::ctrl | HotKeyModifier::alt};

// The setting of one hot key: a combination, or none (the shortcut is off).
struct HotKeySetting {
    std::optional<GlobalHotKeyCombo> combo;

    static HotKeySetting none() { return {}; }
    static HotKeySetting of(GlobalHotKeyCombo value) { return {value}; }
    bool isNone() const { return !combo.has_value(); }

    friend bool operator==(const HotKeySetting&, const HotKeySetting&) = default;
};

// The stored form: "none", or the decimal key code, ":" and the decimal modifier mask.
QString comboDescription(const HotKeySetting& setting);

// Reads the stored form back. Exactly "none" gives none. Otherwise the pieces between colons
// (empty ones dropped) that are decimal unsigned 32-bit numbers, "+" allowed in front, are
// kept in order: exactly two give a combination, key code first; any other count gives no
// result.
std::optional<HotKeySetting> parseHotKeySetting(QStringView text);

// Which of the two hot keys.
enum class GlobalKeyTarget {
    input,  // opens the floating input window
    app,    // opens the panel
};

template <>
struct EnumCases<GlobalKeyTarget> {
    static constexpr std::array<std::pair<GlobalKeyTarget, const char*>, 2> cases{{
        {GlobalKeyTarget::input, "input"},
        {GlobalKeyTarget::app, "app"},
    }};
};

// Holds at most one combination for the app; one service per target. Main thread only.
class HotKeyService {
public:
    virtual ~HotKeyService() = default;

    // What a press does; run on the main thread.
    const std::function<void()>& onPress() const { return onPress_; }
    void setOnPress(std::function<void()> action) { onPress_ = std::move(action); }

    // Whether this service can hold a key at all; the stored keys are registered at launch
    // only when it can.
    virtual bool canRegister() const = 0;
    // Replaces the service's current key with the combination. False when refused; the old
    // key is released either way.
    virtual bool registerHotKey(GlobalHotKeyCombo combo) = 0;
    // Releases the key, if any.
    virtual void unregisterHotKey() = 0;
    // Whether the desktop's own enabled shortcuts use exactly this combination.
    virtual bool isSystemHotKey(GlobalHotKeyCombo combo) const = 0;
    // Whether this session offers the app no global keys at all (Wayland without the
    // portal's shortcuts), as opposed to a service turned off.
    virtual bool isUnavailableHere() const { return false; }

protected:
    // A press runs the action, if one is set.
    void press() const {
        if (onPress_) onPress_();
    }

private:
    std::function<void()> onPress_;
};

// Holds nothing: where the window system offers no global keys (`unavailableHere`), and when
// the test hooks turn the hot keys off. The press action is kept but never run.
class InertHotKeyService final : public HotKeyService {
public:
    explicit InertHotKeyService(bool unavailableHere = false) : unavailableHere_(unavailableHere) {}
    bool isUnavailableHere() const override { return unavailableHere_; }
    bool canRegister() const override { return false; }
    bool registerHotKey(GlobalHotKeyCombo) override { return false; }
    void unregisterHotKey() override {}
    bool isSystemHotKey(GlobalHotKeyCombo) const override { return false; }

private:
    bool unavailableHere_;
};

}  // namespace velmoran
