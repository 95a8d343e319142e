// The open detail card over the panel's month or week grid, placed beside its anchor (or,
// without one, beside a point 160 left of the container's midpoint, 12 below its top) with
// the size it last measured, 320 × 220 before the first. Once made, the card keeps its top
// while it grows or shrinks (an editor opening, a save's line), so its title stays where the
// user saw it; a new anchor or container places it anew. A card of a search answer is not
// shown here.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The detail card's state, one for the window.
    required property DetailViewState view
    /// The rule editor's state, one for the window.
    required property RecurrenceViewState recurrence
    /// The host's TimePickerFloatingLayer, which draws the card's time pickers.
    property Item pickerLayer: null
    /// The area the card stays in.
    property rect container
    property size size: Qt.size(320, 220)
    /// Where the card stands.
    property rect frame
    // The card is made and measured: a new size keeps its top.
    property bool made: false

    objectName: "detail-card-layer"

    function place() {
        frame = DetailRules.layerFrame(view.anchor, size, container)
    }
    Component.onCompleted: place()
    onContainerChanged: place()
    onSizeChanged: {
        if (made) frame = DetailRules.keptFrame(frame, size, container)
        else place()
    }
    Connections {
        target: root.view
        function onAnchorChanged() { root.place() }
    }

    Loader {
        active: root.view.shown
        x: root.frame.x
        y: root.frame.y
        onLoaded: {
            root.place()
            root.made = true
        }
        onActiveChanged: if (!active) root.made = false
        sourceComponent: DetailCardView {
            view: root.view
            recurrence: root.recurrence
            pickerLayer: root.pickerLayer
            maxHeight: DetailRules.maxHeight(root.container.height)
            onWidthChanged: root.size = Qt.size(width, height)
            onHeightChanged: root.size = Qt.size(width, height)
        }
    }
}
