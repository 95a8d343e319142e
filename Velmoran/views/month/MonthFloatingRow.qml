// The floating copy of a dragged event row: as wide as the row it was lifted from, 16 points
// high, in the calendar's fill with an outline in its colour, casting a small shadow. The
// layer that holds it places it.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The month views' state.
    required property MonthViewState month
    /// The dragged event as the drag model shows it, a monthFloating.
    required property var floating

    readonly property var palette: month ? month.palettes.of(floating.calendarID, Theme.dark) : ({})
    readonly property bool hasPalette: palette.dot !== undefined

    objectName: "month-floating-row"
    width: floating.width || 0
    height: 16

    // Black, the same in both appearances, blurred by 6 and hanging 3 points below.
    SoftShadow {
        anchors.fill: parent
        color: Theme.dragShadow
        radius: Theme.chipRadius
        blur: 6
        offsetY: 3
    }
    Rectangle {
        anchors.fill: parent
        radius: Theme.chipRadius
        antialiasing: true
        color: root.hasPalette ? root.palette.fill : Theme.cellOutsideMonth
        border.width: 1.5
        border.color: root.hasPalette ? root.palette.dot : Theme.inkFill
    }
    EventRowContent {
        objectName: "month-floating-content"
        x: 4
        width: root.width - 8
        anchors.verticalCenter: parent.verticalCenter
        event: root.floating
        palette: root.palette
    }
}
