// The pointer on a day-list row: moving over it selects it, a click chooses it; leaving keeps
// the selection.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The open day list.
    required property DayListViewState list
    /// The row's index; the add row's is the number of rows.
    required property int index

    anchors.fill: parent

    HoverHandler {
        id: hover
        onPointChanged: if (hovered) root.list.hover(root.index)
    }
    ClickGesture {
        onClicked: root.list.choose(root.index)
    }
}
