// A key label ("↩", "esc", "Ctrl+V") drawn as a small raised key: the one key-cap look of the
// app. Screen readers read the label's text.
import QtQuick
import Velmoran.Views

Rectangle {
    id: root

    property string text: ""
    property alias font: label.font

    objectName: "key-cap"
    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4
    width: implicitWidth
    height: implicitHeight
    radius: Theme.keyCapRadius
    antialiasing: true
    color: Theme.keyCap
    border.width: 1
    border.color: Theme.cardBorder
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    Text {
        id: label
        x: 6
        y: 2
        textFormat: Text.PlainText
        font: Theme.semibold11_5
        color: Theme.inkSecondary
        text: root.text
    }
}
