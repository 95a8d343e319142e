// The quick-add card of a draft on the week: the shared form on the week surface beside the
// block of the range it was dragged out over, within the card's sides and the timeline's
// visible band, placed again as the timeline scrolls and as the form's size changes. It
// stays with the dragged range while the typed text moves the block. It adds nothing of its own.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The week views' state.
    required property WeekViewState week
    /// What part of the timeline is visible.
    required property WeekScrollState scrollState
    /// The application state the form reads and edits the week's quick add through.
    property AppState appState: null
    /// The month views' state, which the form reads the quick add from.
    property MonthViewState month
    /// The form's last measured size; its first size until it has been laid out.
    property size size: Qt.size(300, 270)
    readonly property point origin: week.quickAddOrigin(week.quickAdd, week.card,
                                                        Qt.rect(0, 0, width, height), size,
                                                        scrollState.visibleTop,
                                                        scrollState.viewportHeight)

    objectName: "week-quick-add-layer"

    function measure() {
        if (form.width === size.width && form.height === size.height) return;
        size = Qt.size(form.width, form.height);
    }

    QuickFormBox {
        id: form

        x: root.origin.x
        y: root.origin.y
        appState: root.appState
        month: root.month
        surface: QuickFormKinds.Surface.Week
        maxHeight: root.height - 16
        onWidthChanged: root.measure()
        onHeightChanged: root.measure()
        Component.onCompleted: root.measure()
    }
}
