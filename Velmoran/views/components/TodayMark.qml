// The disc behind today's day number; in the dark scheme it glows and carries a faint ring.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property bool active: false
    property real radius: width / 2

    anchors.fill: parent
    z: -1
    visible: active

    // The glow the disc casts in the dark scheme: the ink's own colour, unmoved.
    SoftShadow {
        objectName: "today-mark-glow"
        anchors.fill: parent
        visible: Theme.dark
        color: Qt.rgba(Theme.ink.r, Theme.ink.g, Theme.ink.b, 0.45)
        radius: root.radius
        blur: 10
        offsetY: 0
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: Theme.ink
    }
    Rectangle {
        objectName: "today-mark-ring"
        anchors.fill: parent
        anchors.margins: -1
        radius: root.radius + 1
        visible: Theme.dark
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(Theme.ink.r, Theme.ink.g, Theme.ink.b, 0.3)
    }
}
