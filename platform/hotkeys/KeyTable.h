// Stored hot keys and X11 keys. A stored hot key keeps the form its settings have always
// had: a virtual key code of a US keyboard's physical key (49 is Space, 0 is A) and a mask of
// four modifier bits. X11 names keys by keysym, so one table maps each stored key code to
// its keysym and to the keysym's name, as desktop key bindings write it.
#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace velmoran::platform {

// The modifier bits of a stored hot key, and the keys they stand for on Linux.
namespace StoredModifier {
inline constexpr quint32 ctrl = 0x100;
inline constexpr quint32 shift = 0x200;
inline constexpr quint32 alt = 0x800;
inline constexpr quint32 super = 0x1000;
inline constexpr quint32 all = ctrl | shift | alt | super;
}  // namespace StoredModifier

// A key combination in the stored form.
struct StoredKeyCombo {
    quint32 keyCode = 0;
    quint32 modifiers = 0;

    friend bool operator==(const StoredKeyCombo&, const StoredKeyCombo&) = default;
};

inline size_t qHash(const StoredKeyCombo& combo, size_t seed = 0) noexcept {
    return qHashMulti(seed, combo.keyCode, combo.modifiers);
}

// The X11 keysym of a stored key code; none for a key the table lacks. Letters give their
// lower-case keysym, the one a key produces without Shift.
std::optional<quint32> keysymForKeyCode(quint32 keyCode);

// The stored key code of a keysym; letters in either case. None for other keysyms.
std::optional<quint32> keyCodeForKeysym(quint32 keysym);

// The keysym's name of a stored key code ("space", "a", "F13", "Page_Up"); none for a key the
// table lacks.
std::optional<QString> keyName(quint32 keyCode);

// The name a key cap shows for a stored key code ("Space", "A", "F13", "←", "Page Up");
// none for a key the table lacks.
std::optional<QString> keyLabel(quint32 keyCode);

// The keysym of a name as X11 and desktop key bindings write it ("space", "a", "F13",
// "Page_Up"); a single letter in either case. None for names of keys the table lacks.
std::optional<quint32> keysymNamed(QStringView name);

}  // namespace velmoran::platform
