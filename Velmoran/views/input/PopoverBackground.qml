// The shared pop-up surface: a rounded rectangle of `fill` casting the cards' shadow (blurred
// by 12, 10 points down), under a 1-point outline that casts none. It fills whatever it stands behind.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property real radius: 8
    property color fill: Theme.card

    Accessible.ignored: true

    SoftShadow {
        objectName: "popover-shadow"
        anchors.fill: parent
        radius: root.radius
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
