/*
 * Turns a Qt key into a stored key code by way of its X11 keysym, so that the shared key table
 * decides which keys are supported. Latin-1 keys and function keys are computed, the rest come
 * from a small list. Modifiers are translated separately, bit by bit.
 */
#include "hotkeys/QtKeyCodes.h"

#include <array>
#include <utility>

#include "hotkeys/KeyTable.h"

namespace velmoran::platform {

namespace {

// Qt's names of the keys beyond Latin-1 that the table holds, with their keysyms.
constexpr std::array<std::pair<int, quint32>, 14> qtSpecialKeys{{
    {Qt::Key_Return, 0xff0d},
    {Qt::Key_Tab, 0xff09},
    {Qt::Key_Backtab, 0xff09},
    {Qt::Key_Backspace, 0xff08},
    {Qt::Key_Delete, 0xffff},
    {Qt::Key_Escape, 0xff1b},
    {Qt::Key_Left, 0xff51},
    {Qt::Key_Right, 0xff53},
    {Qt::Key_Up, 0xff52},
    {Qt::Key_Down, 0xff54},
    {Qt::Key_Home, 0xff50},
    {Qt::Key_End, 0xff57},
    {Qt::Key_PageUp, 0xff55},
    {Qt::Key_PageDown, 0xff56},
}};

}  // namespace

std::optional<quint32> keyCodeForQtKey(int qtKey) {
    // Qt::Key_A is 0x41, which the lookup folds to 0x61 and finds as key code 0.
    if (qtKey >= 0x20 && qtKey <= 0xff) return keyCodeForKeysym(static_cast<quint32>(qtKey));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35) {
        // Both ranges run without gaps: F5 gives 0xffbe + 4 = 0xffc2, key code 96. F21 to F35 have
        // no row and give none.
        return keyCodeForKeysym(0xffbe + static_cast<quint32>(qtKey - Qt::Key_F1));
    }
    for (const auto& [key, keysym] : qtSpecialKeys) {
        if (key == qtKey) return keyCodeForKeysym(keysym);
    }
    return std::nullopt;
}

// Other Qt modifiers, such as the keypad's, are dropped; Ctrl with Alt gives 0x900.
quint32 storedModifiers(Qt::KeyboardModifiers modifiers) {
    quint32 bits = 0;
    if (modifiers & Qt::ControlModifier) bits |= StoredModifier::ctrl;
    if (modifiers & Qt::ShiftModifier) bits |= StoredModifier::shift;
    if (modifiers & Qt::AltModifier) bits |= StoredModifier::alt;
    if (modifiers & Qt::MetaModifier) bits |= StoredModifier::super;
    return bits;
}

}  // namespace velmoran::platform
