// One edge strip of a month drag: a faint band over the area above or below the grid, and a
// pill naming the month that holding the dragged item there will show. It shows or hides at
// once, never animated; its host fills the drag layer with it.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The band the strip covers, in the layer's coordinates.
    property rect rect
    /// The pill's text.
    property string label
    /// The pill's centre.
    property point pill
    /// Whether the strip shows.
    property bool shown: false

    opacity: shown ? 1 : 0

    Rectangle {
        x: root.rect.x
        y: root.rect.y
        width: Math.max(root.rect.width, 0)
        height: Math.max(root.rect.height, 0)
        color: Theme.hoverTint
    }
    Rectangle {
        objectName: "edge-pill"
        x: root.pill.x - width / 2
        y: root.pill.y - height / 2
        width: pillText.implicitWidth + 16
        height: 18
        radius: height / 2
        antialiasing: true
        color: Theme.windowBackground
        border.width: 1
        border.color: Theme.cardBorder

        Text {
            id: pillText
            objectName: "edge-pill-label"
            anchors.centerIn: parent
            text: root.label
            textFormat: Text.PlainText
            font: Theme.semibold10_5
            color: Theme.inkSecondary
        }
    }
}
