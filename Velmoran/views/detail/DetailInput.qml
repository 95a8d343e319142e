// The rounded frame around an inline edit field of the card's body: the field padded 8 points
// left and right, `boxHeight` high, on the card's fill with a 1-point border.
import QtQuick
import Velmoran.Views

Box {
    id: root

    property real boxHeight: 28
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width + 16
    implicitHeight: boxHeight
    height: boxHeight

    Item {
        id: holder
        x: 8
        width: root.width - 16
        height: root.height
    }
}
