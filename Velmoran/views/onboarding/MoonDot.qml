// One step's moon: a full disc, a leading half, or an empty ring.
import QtQuick

Item {
    id: root

    required property string moon
    required property color color
    required property color ring

    implicitWidth: 10
    implicitHeight: 10

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.color
        opacity: root.moon === "full" ? 1 : 0
    }
    Item {
        width: parent.width / 2
        height: parent.height
        clip: true
        opacity: root.moon === "half" ? 1 : 0

        Rectangle {
            width: root.width
            height: root.height
            radius: width / 2
            color: root.color
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 1
        border.color: root.moon === "empty" ? root.ring : root.color
        opacity: root.moon === "full" ? 0 : 1
    }
}
