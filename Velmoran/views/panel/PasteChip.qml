// Stand-in until the panel views arrive: the chip counting a session's waiting pasted lines.
import QtQuick
import Velmoran.Views

Rectangle {
    id: root

    property var session: null
    /// The waiting lines that are not blank.
    property int count: 0

    objectName: "paste-chip"
    implicitWidth: label.implicitWidth + 16
    implicitHeight: 22
    radius: 11
    color: Theme.selectionFill

    Text {
        id: label
        anchors.centerIn: parent
        textFormat: Text.PlainText
        font: Theme.hintFont
        color: Theme.ink
        text: "+" + root.count
    }
}
