// The frame around the whole detail card: floating over the grid, 320 points wide with its
// padding, the card's fill, shadow and border; inside a search answer, flat in the column
// with 4 points at each side.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property bool inSearch: false
    default property alias content: holder.data
    readonly property real sidePadding: inSearch ? 4 : 14
    readonly property real topPadding: inSearch ? 0 : 12

    implicitWidth: inSearch ? (parent ? parent.width : 0) : 320
    implicitHeight: holder.childrenRect.height + 2 * topPadding

    Card {
        objectName: "detail-card-frame"
        anchors.fill: parent
        visible: !root.inSearch
        radius: Theme.cardRadius
    }
    Item {
        id: holder
        x: root.sidePadding
        y: root.topPadding
        width: root.width - 2 * root.sidePadding
        height: childrenRect.height
    }
}
