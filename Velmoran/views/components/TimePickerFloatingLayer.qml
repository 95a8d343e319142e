// A host's floating layer: time picker panels that pieces publish here are drawn above all
// of the host's content, 4 points above or below their piece, left edges lined up.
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
            readonly property point origin: ControlRules.floatingOrigin(
                anchor, modelData.above, item ? item.height : 0)
            x: origin.x
            y: origin.y
        }
    }
}
