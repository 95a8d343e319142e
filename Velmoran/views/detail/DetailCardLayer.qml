// The open detail card over the panel's month or week grid, placed beside its anchor (or,
// without one, beside a point 160 left of the container's midpoint, 12 below its top) with
// the size it last measured, 320 × 220 before the first. A card of a search answer is not
// shown here.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The detail card's state, one for the window.
    required property DetailViewState view
    /// The rule editor's state, one for the window.
    required property RecurrenceViewState recurrence
    /// The area the card stays in.
    property rect container
    property size size: Qt.size(320, 220)
    readonly property rect frame: DetailRules.layerFrame(view.anchor, size, container)

    objectName: "detail-card-layer"

    Loader {
        active: root.view.shown
        x: root.frame.x
        y: root.frame.y
        sourceComponent: DetailCardView {
            view: root.view
            recurrence: root.recurrence
            maxHeight: DetailRules.maxHeight(root.container.height)
            onWidthChanged: root.size = Qt.size(width, height)
            onHeightChanged: root.size = Qt.size(width, height)
        }
    }
}
