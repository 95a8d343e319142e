// A key and what it does ("↩ 저장"), side by side: the key-hint look of the detail card and the
// search answer.
import QtQuick
import Velmoran.Views

Row {
    id: root

    property string key: ""
    property string label: ""

    objectName: "key-hint"
    spacing: 4

    Rectangle {
        objectName: "key-hint-cap"
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: capText.implicitWidth + 12
        implicitHeight: capText.implicitHeight + 4
        width: implicitWidth
        height: implicitHeight
        radius: Theme.keyCapRadius
        antialiasing: true
        color: Theme.keyCap
        border.width: 1
        border.color: Theme.cardBorder

        Text {
            id: capText
            x: 6
            y: 2
            textFormat: Text.PlainText
            font: Theme.medium11
            color: Theme.inkSecondary
            text: root.key
        }
    }

    Text {
        objectName: "key-hint-label"
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        font: Theme.hintFont
        color: Theme.inkSecondary
        text: root.label
    }
}
