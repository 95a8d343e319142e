// A short text with a symbol in front on its first line, wrapping clear of the symbol's column;
// one accessibility element that reads the text only. Notice lines and row notes draw through it.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property string text
    /// The symbol's name; empty for none.
    property string icon
    property color iconColor: Theme.inkSecondary
    property color textColor: Theme.inkSecondary
    property string identifier
    property real topPadding: 0
    /// One line, a long text cut in its middle, so that its start and its end both show.
    property bool oneLine: false

    objectName: identifier
    implicitWidth: (symbol.visible ? symbol.width + 4 : 0) + label.implicitWidth
    implicitHeight: topPadding + label.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Accessible.ignored: !visible

    SystemSymbol {
        id: symbol
        visible: root.icon !== ""
        name: root.icon
        color: root.iconColor
        size: 11
        y: label.y + (label.lineCount > 0 ? label.baselineOffset : 0) - size + 1.5
    }
    Text {
        id: label
        x: symbol.visible ? symbol.width + 4 : 0
        y: root.topPadding
        width: root.width > 0 ? root.width - x : implicitWidth
        text: root.text
        textFormat: Text.PlainText
        wrapMode: root.oneLine ? Text.NoWrap : Text.Wrap
        maximumLineCount: root.oneLine ? 1 : 1000
        elide: root.oneLine ? Text.ElideMiddle : Text.ElideNone
        font: Theme.hintFont
        color: root.textColor
        Accessible.ignored: true
    }
}
