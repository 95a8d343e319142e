// A panel that an item hands up to be drawn over its host, beside the item: published to the
// host's floating layer it is handed (a TimePickerFloatingLayer), for as long as `shown` holds.
// Without a layer it draws nothing.
import QtQuick
import Velmoran.Views

QtObject {
    id: root

    /// The item whose bounds the panel stands beside.
    required property Item anchor
    /// The panel to draw.
    required property Component view
    /// The host's TimePickerFloatingLayer that draws the panel; none draws nothing.
    required property Item layer
    property bool above: false
    property bool shown: false

    function publish(entry) {
        if (layer) layer.publish(anchor, entry)
    }
    function published() {
        return shown ? {piece: anchor, above: root.above, panel: root.view} : null
    }
    onShownChanged: publish(published())
    Component.onCompleted: if (shown) publish(published())
    Component.onDestruction: if (shown) publish(null)
}
