// A fill across a preview row: where the row meets the card's rounded corners (the first
// row's top, the last row's bottom), its own corners are rounded the same, so that no fill
// shows past the card's shape.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property alias color: fill.color
    property bool roundTop: false
    property bool roundBottom: false
    // The card's corner inside its 1-pt edge.
    readonly property real cornerRadius: 9

    anchors.fill: parent
    clip: roundTop || roundBottom

    Rectangle {
        id: fill
        y: root.roundBottom && !root.roundTop ? -root.cornerRadius : 0
        width: parent.width
        height: parent.height + (root.roundTop !== root.roundBottom ? root.cornerRadius : 0)
        radius: root.clip ? root.cornerRadius : 0
        antialiasing: root.clip
    }
}
