// One line of general notice behind an information mark; it wraps rather than cut.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property string text: ""

    implicitWidth: 18 + label.implicitWidth
    implicitHeight: Math.max(12, label.implicitHeight)

    SystemSymbol {
        y: Math.max(0, (label.lineCount > 1 ? 2 : (root.implicitHeight - 12) / 2))
        name: "info.circle"
        size: 12
        color: Theme.inkSecondary
    }
    Text {
        id: label
        x: 18
        width: root.width - 18
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.hintFont
        color: Theme.inkSecondary
        text: root.text
    }
}
