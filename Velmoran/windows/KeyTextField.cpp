/*
 * Maps Qt key presses to the keys a text field offers its owner, and finds line breaks in inserted
 * text. The one-line field decides Return, Up and Down itself, the note editor only Return; both
 * leave the rest to sharedKey, and an empty optional means the press maps to no key. keyKind
 * searches through keyName, so the spelling of the names lives in one place.
 */
#include "windows/KeyTextField.h"

#include <QTextBoundaryFinder>

namespace velmoran::KeyTextField {
namespace {

bool isLineBreak(char16_t scalar) {
    return (scalar >= 0x0a && scalar <= 0x0d) || scalar == 0x85 || scalar == 0x2028 ||
           scalar == 0x2029;
}

bool isReturn(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

std::optional<Key> sharedKey(int key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
        case Qt::Key_Backtab:
            return Key::backtab();
        case Qt::Key_Tab:
            // Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift held; both end as
            // backtab.
            return modifiers.testFlag(Qt::ShiftModifier) ? Key::backtab() : Key::tab();
        case Qt::Key_Escape:
            return Key::escape();
        default:
            return std::nullopt;
    }
}

}  // namespace

QString keyName(Key::Kind kind) {
    switch (kind) {
        case Key::Kind::enter:
            return QStringLiteral("enter");
        case Key::Kind::tab:
            return QStringLiteral("tab");
        case Key::Kind::backtab:
            return QStringLiteral("backtab");
        case Key::Kind::escape:
            return QStringLiteral("escape");
        case Key::Kind::up:
            return QStringLiteral("up");
        case Key::Kind::down:
            return QStringLiteral("down");
    }
    return {};
}

std::optional<Key::Kind> keyKind(const QString& name) {
    using Kind = Key::Kind;
    // A new kind must be added here as well as in keyName, or its name could not be turned back
    // into the kind.
    for (const Kind kind :
         {Kind::enter, Kind::tab, Kind::backtab, Kind::escape, Kind::up, Kind::down}) {
        if (keyName(kind) == name) return kind;
    }
    return std::nullopt;
}

std::optional<Key> keyTextFieldKey(int key, Qt::KeyboardModifiers modifiers) {
    if (isReturn(key)) return Key::enter(modifiers.testFlag(Qt::ControlModifier));
    if (key == Qt::Key_Up) return Key::up();
    if (key == Qt::Key_Down) return Key::down();
    return sharedKey(key, modifiers);
}

std::optional<Key> keyTextViewKey(int key, Qt::KeyboardModifiers modifiers) {
    if (isReturn(key)) {
        return modifiers.testFlag(Qt::ControlModifier) ? std::optional(Key::enter(true))
                                                       : std::nullopt;
    }
    return sharedKey(key, modifiers);
}

bool containsLineBreak(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // Testing the first unit of each cluster is enough for CR LF: in "a", CR, LF, "b" the clusters
    // start at 0, 1 and 3, and the CR at 1 answers true.
    while (start < text.size()) {
        // Every line break lies in the basic plane: the first code unit is the first scalar.
        if (isLineBreak(text.at(start).unicode())) return true;
        const qsizetype next = finder.toNextBoundary();
        // toNextBoundary returns -1 when no boundary is left; the check also guarantees that the
        // loop moves forward.
        if (next <= start) break;
        start = next;
    }
    return false;
}

}  // namespace velmoran::KeyTextField
