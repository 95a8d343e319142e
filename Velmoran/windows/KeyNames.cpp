/*
 * Builds the written form of a hot key from its modifier mask and key code; one table sets both
 * the words and their order, and the joined form is made from the list, so the two agree.
 */
#include "windows/KeyNames.h"

#include <array>

#include "foundation/HotKeyService.h"

namespace velmoran {

namespace {

struct ModifierName {
    quint32 bit;
    const char* name;
};

// In the order the names are written, the desktops' order and the shortcut list's words.
constexpr std::array<ModifierName, 4> modifierNames{{
    {HotKeyModifier::ctrl, "Ctrl"},
    {HotKeyModifier::alt, "Alt"},
    {HotKeyModifier::shift, "Shift"},
    {HotKeyModifier::super, "Super"},
}};

}  // namespace

QString modifierSymbols(quint32 modifiers) {
    QString symbols;
    // The last name gets its plus sign too, so the key's name can follow directly: super | ctrl
    // gives "Ctrl+Super+".
    for (const QString& name : spokenModifierNames(modifiers)) symbols += name + u'+';
    return symbols;
}

QStringList spokenModifierNames(quint32 modifiers) {
    QStringList names;
    for (const ModifierName& entry : modifierNames) {
        if ((modifiers & entry.bit) != 0) names.append(QLatin1String(entry.name));
    }
    return names;
}

QString keyName(quint32 keyCode) {
    return platform::keyLabel(keyCode).value_or(QStringLiteral("키 ") + QString::number(keyCode));
}

}  // namespace velmoran
