// The month quick add's layer over the panel content: the form card beside the day cell the
// quick add began on, placed again whenever its measured size changes. Its host lays it over
// the whole content stack, so its coordinates are the panel content's.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The month views' state.
    required property MonthViewState month
    /// The application state the form reads and calls.
    property AppState appState: null
    /// The month grid's frame.
    property rect grid
    /// Where the card must stay: the overlay area inset by 16 on the left and the right.
    property rect inner: Qt.rect(16, 0, width - 32, height)
    /// The card's last measured size; a first guess until it has been laid out.
    property size size: Qt.size(300, 270)
    readonly property var quick: month.quickAdd
    readonly property bool open: quick.open
    readonly property point origin: open ? month.quickAddOrigin(quick.cell, grid, inner, size)
                                         : Qt.point(0, 0)

    objectName: "month-quick-add-layer"

    function measure(item) {
        if (item === null || (item.width === size.width && item.height === size.height)) return;
        size = Qt.size(item.width, item.height);
    }

    Loader {
        id: box

        active: root.open
        x: root.origin.x
        y: root.origin.y
        sourceComponent: MonthQuickAddBox {
            id: card

            appState: root.appState
            month: root.month
            quick: root.quick
            maxHeight: root.inner.height - 16
            onWidthChanged: root.measure(card)
            onHeightChanged: root.measure(card)
        }
        onLoaded: root.measure(item)
    }
}
