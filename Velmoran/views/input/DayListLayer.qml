// The open day list's card over the panel content, beside the element that opened it (or,
// without one, near the top centre), kept inside the container with the size it last
// measured, 260 × 160 before the first.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The application state.
    property AppState appState: null
    /// The area the card stays in.
    property rect container
    property size size: Qt.size(260, 160)
    readonly property DayListViewState list: DayListViewState { appState: root.appState }
    readonly property point origin: list.cardOrigin(list.anchor, size, container)

    objectName: "day-list-layer"

    Loader {
        active: root.list.shown
        x: root.origin.x
        y: root.origin.y
        sourceComponent: DayListCard {
            list: root.list
            maxHeight: root.list.maxHeight(root.container.height)
            onWidthChanged: root.size = Qt.size(width, height)
            onHeightChanged: root.size = Qt.size(width, height)
            Component.onCompleted: root.size = Qt.size(width, height)
        }
    }
}
