// The keys a one-line text field hands its owner before acting on them itself. The field
// (windows/KeyTextField) makes them; the input session takes them.
//
//     KeyTextField::Key::enter(true)  // Return with Ctrl held
#pragma once

namespace velmoran::KeyTextField {

struct Key {
    enum class Kind { enter, tab, backtab, escape, up, down };
    Kind kind = Kind::enter;
    bool command = false;  // enter only: Ctrl was held

    static constexpr Key enter(bool command) { return {Kind::enter, command}; }
    static constexpr Key tab() { return {Kind::tab}; }
    static constexpr Key backtab() { return {Kind::backtab}; }
    static constexpr Key escape() { return {Kind::escape}; }
    static constexpr Key up() { return {Kind::up}; }
    static constexpr Key down() { return {Kind::down}; }

    bool operator==(const Key&) const = default;
};

}  // namespace velmoran::KeyTextField
