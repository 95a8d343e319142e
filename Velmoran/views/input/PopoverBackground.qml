// The shared pop-up surface: a rounded rectangle of `fill` casting the cards' shadow 10
// points down, under a 1-point outline that casts none. It fills whatever it stands behind.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property real radius: 8
    property color fill: Theme.card

    Accessible.ignored: true

    Rectangle {
        objectName: "popover-shadow"
        anchors.fill: parent
        anchors.topMargin: 10
        anchors.bottomMargin: -10
        radius: root.radius
        color: Theme.cardShadow
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        antialiasing: true
        color: root.fill
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        antialiasing: true
        color: "transparent"
        border.width: 1
        border.color: Theme.cardBorder
    }
}
