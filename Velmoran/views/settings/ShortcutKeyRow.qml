// A read-only line of the shortcut list: the title, an optional second line, and the keys
// on a key cap at the right.
import QtQuick
import Velmoran.Views

Item {
    id: root

    required property var shortcut

    objectName: shortcut.identifier
    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(40, Math.max(texts.height, cap.height) + 16)
    Accessible.role: Accessible.StaticText
    Accessible.name: shortcut.title
    Accessible.description: shortcut.keys

    Column {
        id: texts
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 28 - cap.width - 8
        spacing: 2

        Text {
            width: parent.width
            text: root.shortcut.title
            textFormat: Text.PlainText
            font: Theme.bodyFont
            color: Theme.ink
            elide: Text.ElideRight
        }
        Text {
            visible: root.shortcut.note.length > 0
            width: parent.width
            text: root.shortcut.note
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.hintFont
            color: Theme.inkSecondary
        }
    }
    Rectangle {
        id: cap
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: keys.implicitWidth + 12
        height: Math.max(22, keys.implicitHeight)
        radius: Theme.keyCapRadius
        color: Theme.controlFill

        Text {
            id: keys
            anchors.centerIn: parent
            text: root.shortcut.keys
            textFormat: Text.PlainText
            font: Theme.medium12_5
            color: Theme.ink
        }
    }
}
