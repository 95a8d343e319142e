// What an X server's keyboard looks like to a client: which key codes produce a keysym, and
// which modifier bits Alt, Super and the lock keys sit on. Read once per connection.
#pragma once

#include <xcb/xcb.h>

#include <QtGlobal>
#include <array>
#include <optional>
#include <vector>

namespace velmoran::platform {

// The keysyms of the modifier and lock keys.
namespace Keysym {
inline constexpr quint32 controlL = 0xffe3;
inline constexpr quint32 shiftL = 0xffe1;
inline constexpr quint32 altL = 0xffe9;
inline constexpr quint32 metaL = 0xffe7;
inline constexpr quint32 superL = 0xffeb;
inline constexpr quint32 capsLock = 0xffe5;
inline constexpr quint32 numLock = 0xff7f;
inline constexpr quint32 scrollLock = 0xff14;
}  // namespace Keysym

class KeyboardMap {
public:
    // The server's keyboard and modifier mappings; none when either request fails.
    static std::optional<KeyboardMap> load(xcb_connection_t* connection);

    // The key codes that produce the keysym without a group switch, with or without Shift.
    [[nodiscard]] std::vector<xcb_keycode_t> keycodesFor(quint32 keysym) const;
    // The modifier bit of a key that produces the keysym; 0 when no modifier holds one.
    [[nodiscard]] quint16 modifierMaskOf(quint32 keysym) const;
    // The X11 modifier mask of a stored modifier mask; none when a modifier it names has no
    // key on this keyboard.
    [[nodiscard]] std::optional<quint16> x11Modifiers(quint32 storedModifiers) const;
    // Every combination of the lock modifiers (Caps Lock, Num Lock, Scroll Lock) that exist
    // here, starting with none: a grab needs one per combination to work whatever is locked.
    [[nodiscard]] std::vector<quint16> lockVariants() const;
    // All lock modifier bits together.
    [[nodiscard]] quint16 lockMask() const;

private:
    KeyboardMap() = default;

    xcb_keycode_t minKeycode_ = 0;
    quint8 keysymsPerKeycode_ = 0;
    std::vector<xcb_keysym_t> keysyms_;
    std::array<std::vector<xcb_keycode_t>, 8> modifierKeys_;  // Shift, Lock, Control, Mod1–5
};

}  // namespace velmoran::platform
