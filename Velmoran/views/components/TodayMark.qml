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

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: Theme.ink
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -1
        radius: root.radius + 1
        visible: Theme.dark
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(Theme.ink.r, Theme.ink.g, Theme.ink.b, 0.3)
    }
}
