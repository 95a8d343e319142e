// A host's floating layer: time picker panels that pieces publish here are drawn above all
// of the host's content, 4 points above or below their piece, left edges lined up, and kept
// whole inside the window.
import QtQuick
import Velmoran.Views

Item {
    id: host

    default property alias content: contentHolder.data
    /// Published panels: {piece: the piece item, above: bool, panel: Component}.
    property var items: []

    objectName: "time-picker-floating-layer"

    function publish(piece, entry) {
        const kept = items.filter(item => item.piece !== piece)
        if (entry) kept.push(entry)
        items = kept
    }

    function frameOf(piece) {
        return piece.mapToItem(host, 0, 0, piece.width, piece.height)
    }
    // The window in the layer's coordinates: what a panel must stay whole inside.
    function windowBounds() {
        const window = host.Window.window
        return window ? host.mapFromItem(null, 0, 0, window.width, window.height)
                      : Qt.rect(0, 0, host.width, host.height)
    }

    Item { id: contentHolder; anchors.fill: parent }

    Repeater {
        model: host.items
        Loader {
            id: placed
            z: 1
            sourceComponent: modelData.panel
            property rect anchor: host.frameOf(modelData.piece)
            // The piece moves with what holds it (a scrolling body, a card finding its place):
            // once a frame's layout is done, the panel follows it.
            Connections {
                target: host.Window.window
                function onAfterAnimating() { placed.anchor = host.frameOf(modelData.piece) }
            }
            // Whole inside the window: on the other side of the piece, or shifted, near an
            // edge.
            readonly property point origin: ControlRules.popupOrigin(
                anchor, Qt.size(item ? item.width : 0, item ? item.height : 0),
                host.windowBounds(), modelData.above, 4)
            x: origin.x
            y: origin.y
        }
    }
}
