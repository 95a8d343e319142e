// The grid style of the month: one row of day cells per week of the shown month, the grid
// colour showing through the 1-point gaps as lines. The height decides how many event lines
// each cell has room for, and the drag model learns that number.
import QtQuick
import Velmoran.Views

Rectangle {
    id: grid

    /// The month views' state.
    required property MonthViewState app
    /// Event lines per cell, from the height.
    readonly property int slots: app ? app.weeks.length >= 0 ? app.eventSlots(height) : 0 : 0

    color: Theme.gridLine
    radius: 8
    antialiasing: true

    onSlotsChanged: if (app) app.setVisibleSlots(slots)
    Component.onCompleted: app.setVisibleSlots(slots)

    // Around the cells: presses on the grid become the drag model's drags, beside the cells'
    // and rows' own clicks.
    MonthDragGesture {
        objectName: "month-drag-gesture"
        anchors.fill: parent
        app: grid.app

        Column {
            id: rows
            anchors.fill: parent
            anchors.margins: 1
            spacing: 1

            Repeater {
                model: grid.app ? grid.app.weeks : []
                Row {
                    id: week

                    required property var modelData

                    width: rows.width
                    height: grid.app && grid.app.weeks.length > 0
                            ? (rows.height - (grid.app.weeks.length - 1)) / grid.app.weeks.length : 0
                    spacing: 1

                    Repeater {
                        model: week.modelData
                        DayCell {
                            required property var modelData

                            app: grid.app
                            day: modelData
                            slots: grid.slots
                            width: (week.width - 6) / 7
                            height: week.height
                        }
                    }
                }
            }
        }
    }
}
