// The capsule the floating input shows while its line reads as a search.
import QtQuick
import Velmoran.Views

Rectangle {
    objectName: "search-badge"
    implicitWidth: label.implicitWidth + 16
    implicitHeight: 20
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    antialiasing: true
    color: Theme.badgeFill
    border.width: 1
    border.color: Theme.cardBorder
    Accessible.role: Accessible.StaticText
    Accessible.name: label.text

    Text {
        id: label
        anchors.centerIn: parent
        textFormat: Text.PlainText
        font: Theme.semibold11
        color: Theme.inkSecondary
        text: "검색"
        Accessible.ignored: true
    }
}
