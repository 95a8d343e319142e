// How a hot key is written for the user: its modifiers as words and its key as the key cap
// shows it, e.g. "Ctrl+Alt+" and "Space" for Ctrl+Alt+Space.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace velmoran {

// "Ctrl+", "Alt+", "Shift+" and "Super+" in that order, each whose bit is set; empty for none.
// The words and order are those of the shortcut list ("Ctrl+O"), so "Ctrl+Alt+Space".
QString modifierSymbols(quint32 modifiers);

// "Ctrl", "Alt", "Shift" and "Super" in the same order, for a screen reader.
QStringList spokenModifierNames(quint32 modifiers);

// The key cap's name ("Space", "A", "F13"); "키 " and the decimal key code for a key without
// one.
QString keyName(quint32 keyCode);

}  // namespace velmoran
