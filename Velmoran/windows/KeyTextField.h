// The keys a text field offers its owner before acting on them itself, and the rules of the
// one-line field (KeyTextField.qml) and the note editor (KeyTextView.qml): which key presses
// map to which key, and what counts as a line break in inserted text.
//
//     keyTextFieldKey(Qt::Key_Return, Qt::ControlModifier)  // Key::enter(true)
//     keyTextViewKey(Qt::Key_Return, Qt::NoModifier)        // none: the editor breaks the line
#pragma once

#include <QString>
#include <Qt>
#include <optional>

#include "input/KeyTextFieldKey.h"

namespace velmoran::KeyTextField {

// "enter", "tab", …: the name the views receive.
QString keyName(Key::Kind kind);
// The key a view names by `keyName`; none for another name.
std::optional<Key::Kind> keyKind(const QString& name);

// The one-line field: Return and keypad Enter (command with Ctrl), Tab, Shift-Tab, Escape,
// Up and Down. Left, Right and every other key map to none.
std::optional<Key> keyTextFieldKey(int key, Qt::KeyboardModifiers modifiers);

// The note editor: Tab, Shift-Tab, Escape, and Return or Enter only with Ctrl. Plain Return
// breaks the line; Up and Down move the caret.
std::optional<Key> keyTextViewKey(int key, Qt::KeyboardModifiers modifiers);

// Whether a character of `text` (a grapheme cluster) starts with U+000A…U+000D, U+0085,
// U+2028 or U+2029; CR LF is one character.
bool containsLineBreak(const QString& text);

}  // namespace velmoran::KeyTextField
