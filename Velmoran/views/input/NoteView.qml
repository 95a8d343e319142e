// One note on a recognised value: an icon telling how sure the reading is (none for a plain
// remark, a question mark for a guess, a filled triangle for a warning), then its text on one
// line, cut at its end.
import QtQuick
import Velmoran.Views

Row {
    id: root

    /// 0 info, 1 guess, 2 warning.
    property int level: 0
    property string text: ""
    /// The width the text may take; it is cut past it.
    property real maximumWidth: 10000

    readonly property string symbol: InputViewRules.noteSymbol(level)

    spacing: 4

    SystemSymbol {
        anchors.verticalCenter: parent.verticalCenter
        visible: root.symbol.length > 0
        name: root.symbol
        size: 11
        color: root.level === 2 ? Theme.warning : Theme.inkSecondary
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, root.maximumWidth - (root.symbol.length > 0 ? 15 : 0))
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: Theme.hintFont
        color: root.level === 2 ? Theme.ink : Theme.inkSecondary
        text: root.text
    }
}
