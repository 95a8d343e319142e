/*
 * Translates between stored key codes, X11 keysyms, keysym names and key cap labels by scanning
 * one constant table from its start. Since a key code or a keysym occurs in just one row, a lookup
 * in either direction has one answer and the order of the rows does not matter. Letter keysyms and
 * older names are brought to the table's spelling before the scan, and a key without a row gives
 * an empty optional.
 */
#include "hotkeys/KeyTable.h"

#include <QLatin1StringView>
#include <array>

namespace velmoran::platform {

namespace {

// The array below must be sized to its rows: a spare slot would become an entry with key code 0,
// keysym 0 and a null name.
struct KeyEntry {
    quint32 keyCode;
    quint32 keysym;
    const char* name;             // the keysym's name
    const char* label = nullptr;  // what a key cap shows (UTF-8); else the name, capitalised
};

// Named keys, letters, digits and function keys; every key code and keysym once.
constexpr std::array<KeyEntry, 81> keyTable{{
    {49, 0x0020, "space", "Space"},
    {36, 0xff0d, "Return", "Return"},
    {48, 0xff09, "Tab", "Tab"},
    {51, 0xff08, "BackSpace", "Delete"},
    {117, 0xffff, "Delete", "⌦"},
    {53, 0xff1b, "Escape", "Esc"},
    {123, 0xff51, "Left", "←"},
    {124, 0xff53, "Right", "→"},
    {126, 0xff52, "Up", "↑"},
    {125, 0xff54, "Down", "↓"},
    {115, 0xff50, "Home", "Home"},
    {119, 0xff57, "End", "End"},
    {116, 0xff55, "Page_Up", "Page Up"},
    {121, 0xff56, "Page_Down", "Page Down"},
    {27, 0x002d, "minus", "-"},
    {24, 0x003d, "equal", "="},
    {33, 0x005b, "bracketleft", "["},
    {30, 0x005d, "bracketright", "]"},
    {41, 0x003b, "semicolon", ";"},
    {39, 0x0027, "apostrophe", "'"},
    {43, 0x002c, "comma", ","},
    {47, 0x002e, "period", "."},
    {44, 0x002f, "slash", "/"},
    {42, 0x005c, "backslash", "\\"},
    {50, 0x0060, "grave", "`"},

    {0, 0x0061, "a"},
    {1, 0x0073, "s"},
    {2, 0x0064, "d"},
    {3, 0x0066, "f"},
    {4, 0x0068, "h"},
    {5, 0x0067, "g"},
    {6, 0x007a, "z"},
    {7, 0x0078, "x"},
    {8, 0x0063, "c"},
    {9, 0x0076, "v"},
    {11, 0x0062, "b"},
    {12, 0x0071, "q"},
    {13, 0x0077, "w"},
    {14, 0x0065, "e"},
    {15, 0x0072, "r"},
    {16, 0x0079, "y"},
    {17, 0x0074, "t"},
    {31, 0x006f, "o"},
    {32, 0x0075, "u"},
    {34, 0x0069, "i"},
    {35, 0x0070, "p"},
    {37, 0x006c, "l"},
    {38, 0x006a, "j"},
    {40, 0x006b, "k"},
    {45, 0x006e, "n"},
    {46, 0x006d, "m"},

    {18, 0x0031, "1"},
    {19, 0x0032, "2"},
    {20, 0x0033, "3"},
    {21, 0x0034, "4"},
    {22, 0x0036, "6"},
    {23, 0x0035, "5"},
    {25, 0x0039, "9"},
    {26, 0x0037, "7"},
    {28, 0x0038, "8"},
    {29, 0x0030, "0"},

    {122, 0xffbe, "F1"},
    {120, 0xffbf, "F2"},
    {99, 0xffc0, "F3"},
    {118, 0xffc1, "F4"},
    {96, 0xffc2, "F5"},
    {97, 0xffc3, "F6"},
    {98, 0xffc4, "F7"},
    {100, 0xffc5, "F8"},
    {101, 0xffc6, "F9"},
    {109, 0xffc7, "F10"},
    {103, 0xffc8, "F11"},
    {111, 0xffc9, "F12"},
    {105, 0xffca, "F13"},
    {107, 0xffcb, "F14"},
    {113, 0xffcc, "F15"},
    {106, 0xffcd, "F16"},
    {64, 0xffce, "F17"},
    {79, 0xffcf, "F18"},
    {80, 0xffd0, "F19"},
    {90, 0xffd1, "F20"},
}};

// Upper-case letter keysyms are the lower-case ones less 0x20.
quint32 lowerCaseLetter(quint32 keysym) {
    // 0x41 (A) becomes 0x61 (a); a value outside 0x41 to 0x5a passes unchanged.
    return keysym >= 0x41 && keysym <= 0x5a ? keysym + 0x20 : keysym;
}

// The older names of the page keys, which some bindings still use.
std::optional<QLatin1StringView> currentName(QStringView name) {
    if (name == u"Prior") return QLatin1StringView("Page_Up");
    if (name == u"Next") return QLatin1StringView("Page_Down");
    return std::nullopt;
}

}  // namespace

std::optional<quint32> keysymForKeyCode(quint32 keyCode) {
    for (const KeyEntry& entry : keyTable) {
        if (entry.keyCode == keyCode) return entry.keysym;
    }
    return std::nullopt;
}

std::optional<quint32> keyCodeForKeysym(quint32 keysym) {
    // The table holds letters in lower case only, so the keysym is folded first: 0x41 turns into
    // 0x61 and finds key code 0.
    const quint32 lower = lowerCaseLetter(keysym);
    for (const KeyEntry& entry : keyTable) {
        if (entry.keysym == lower) return entry.keyCode;
    }
    return std::nullopt;
}

std::optional<QString> keyName(quint32 keyCode) {
    for (const KeyEntry& entry : keyTable) {
        if (entry.keyCode == keyCode) return QString::fromLatin1(entry.name);
    }
    return std::nullopt;
}

// Labels are for display and do not lead back to the key: code 51 is labelled "Delete", but
// keysymNamed reads "Delete" as 0xffff, which belongs to code 117.
std::optional<QString> keyLabel(quint32 keyCode) {
    for (const KeyEntry& entry : keyTable) {
        if (entry.keyCode != keyCode) continue;
        // Labels include arrows and other characters outside Latin-1, so they need UTF-8 decoding;
        // the names are plain ASCII.
        if (entry.label != nullptr) return QString::fromUtf8(entry.label);
        QString label = QString::fromLatin1(entry.name);
        // Indexing the first character needs a non-empty name, which the rows without a label
        // have: "a" becomes "A", "F13" stays as it is.
        label[0] = label[0].toUpper();
        return label;
    }
    return std::nullopt;
}

std::optional<quint32> keysymNamed(QStringView name) {
    // The replacement is not itself an older name, so this recursion goes one level: "Prior"
    // becomes "Page_Up" and yields 0xff55.
    if (const auto renamed = currentName(name)) return keysymNamed(QString(*renamed));
    if (name.size() == 1 && name[0].isUpper()) {
        return keysymNamed(QString(name[0].toLower()));
    }
    for (const KeyEntry& entry : keyTable) {
        // Longer names are compared with case: "space" is found, "Space" is not.
        if (name == QLatin1StringView(entry.name)) return entry.keysym;
    }
    return std::nullopt;
}

}  // namespace velmoran::platform
