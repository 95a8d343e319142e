// A hover tint over a row or cell; it tracks hovering even while disabled, and takes no
// clicks.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property real radius: Theme.controlRadius
    property bool highlightEnabled: true
    readonly property alias hovering: hover.hovered

    anchors.fill: parent

    HoverHandler { id: hover }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        visible: hover.hovered
        color: Theme.hoverTint
        opacity: root.highlightEnabled ? 1 : 0
    }
}
