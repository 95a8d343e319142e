// The keys a time-piece field hands to its owner before acting on them itself; the owner
// answers whether it used the key. The editors of the detail card, the input's preview
// rows and the quick-add form take them; the field itself is a view.
#pragma once

#include <array>
#include <utility>

#include "foundation/PreferenceEnums.h"

namespace velmoran::TimePieceField {

enum class Key { left, right, up, down, tab, backtab, escape, enter };

}  // namespace velmoran::TimePieceField

namespace velmoran {

template <>
struct EnumCases<TimePieceField::Key> {
    static constexpr std::array<std::pair<TimePieceField::Key, const char*>, 8> cases{{
        {TimePieceField::Key::left, "left"},
        {TimePieceField::Key::right, "right"},
        {TimePieceField::Key::up, "up"},
        {TimePieceField::Key::down, "down"},
        {TimePieceField::Key::tab, "tab"},
        {TimePieceField::Key::backtab, "backtab"},
        {TimePieceField::Key::escape, "escape"},
        {TimePieceField::Key::enter, "enter"},
    }};
};

}  // namespace velmoran
