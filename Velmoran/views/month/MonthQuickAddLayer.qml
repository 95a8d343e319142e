// Stand-in until the month quick add arrives: the quick-add card over the grid.
import QtQuick
import Velmoran.Views

Item {
    /// The month views' state.
    required property MonthViewState app
    /// The month grid's frame in the panel's content space.
    property rect grid
    /// The area the card stays in.
    property rect inner

    objectName: "month-quick-add-layer"
}
