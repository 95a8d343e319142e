// A key and what it does ("↩ 저장"), side by side: the key-hint look of the detail card and the
// search answer, its key a KeyCap.
import QtQuick
import Velmoran.Views

Row {
    id: root

    property string key: ""
    property string label: ""

    objectName: "key-hint"
    spacing: 4

    // Read out by its text alone: the cap's own node would say the key twice.
    KeyCap {
        objectName: "key-hint-cap"
        anchors.verticalCenter: parent.verticalCenter
        text: root.key
        font: Theme.medium11
        Accessible.ignored: true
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
