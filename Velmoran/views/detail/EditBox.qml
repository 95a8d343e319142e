// The frame of a one-line edit field: a filled box with a thin border `boxHeight` high,
// centred in a slot at least 40 points high. No focus look of its own.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property real boxHeight: 28
    default property alias content: box.content

    implicitWidth: box.implicitWidth
    implicitHeight: DetailRules.editBoxSlot(boxHeight)

    DetailInput {
        id: box
        width: root.width
        anchors.verticalCenter: parent.verticalCenter
        boxHeight: root.boxHeight
    }
}
