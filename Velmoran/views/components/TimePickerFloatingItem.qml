// A panel that an item hands up to be drawn over its host, beside the item: published to the
// nearest floating layer above it, or to the layer that an item above it names as its
// `timePickerLayer`, for as long as `shown` holds.
import QtQuick
import Velmoran.Views

QtObject {
    id: root

    /// The item whose bounds the panel stands beside.
    required property Item anchor
    /// The panel to draw.
    required property Component view
    property bool above: false
    property bool shown: false

    function publish(entry) {
        let host = anchor.parent
        while (host && host.objectName !== "time-picker-floating-layer" && !host.timePickerLayer)
            host = host.parent
        if (host && host.timePickerLayer) host = host.timePickerLayer
        if (host) host.publish(anchor, entry)
    }
    function published() {
        return shown ? {piece: anchor, above: root.above, panel: root.view} : null
    }
    onShownChanged: publish(published())
    Component.onCompleted: if (shown) publish(published())
    Component.onDestruction: if (shown) publish(null)
}
