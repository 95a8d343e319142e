// A notice of the card: a warning triangle or an information symbol (or a symbol of its own)
// and the text, in the warning's or the quiet colours.
import QtQuick
import Velmoran.Views

DetailIconLine {
    id: root

    property bool warning: false
    /// A symbol in place of the level's own; empty for that.
    property string symbol

    icon: symbol !== "" ? symbol : warning ? "exclamationmark.triangle.fill" : "info.circle"
    iconColor: warning ? Theme.warning : Theme.inkSecondary
    textColor: warning ? Theme.ink : Theme.inkSecondary
}
