// The shown month's days as small cells, one row per week, inset 1 point on either side.
import QtQuick
import Velmoran.Views

Column {
    id: root

    /// The month views' state.
    required property MonthViewState app
    property string style: "dotsList"
    property real rowHeight: 34
    readonly property var rows: app ? app.miniRows(style, false) : ({ rowHeight: 0, rowSpacing: 0, daySpacing: 1 })

    leftPadding: 1
    rightPadding: 1
    spacing: rows.rowSpacing

    Repeater {
        model: root.app ? root.app.weeks : []
        Row {
            id: week

            required property var modelData

            width: root.width - 2
            height: root.rowHeight
            spacing: root.rows.daySpacing

            Repeater {
                model: week.modelData
                MiniDayCell {
                    required property var modelData

                    app: root.app
                    day: modelData
                    style: root.style
                    width: (week.width - 6 * week.spacing) / 7
                    height: root.rowHeight
                }
            }
        }
    }
}
