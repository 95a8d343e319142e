// The shown month's days as small cells, one row per week, inset 1 point on either side.
import QtQuick
import Velmoran.Views

Column {
    id: root

    /// The month views' state.
    required property MonthViewState month
    property string style: "dotsList"
    property real rowHeight: 34
    readonly property var rows: month ? month.miniRows(style, false) : ({ rowHeight: 0, rowSpacing: 0, daySpacing: 1 })

    leftPadding: 1
    rightPadding: 1
    spacing: rows.rowSpacing

    Repeater {
        model: root.month ? root.month.weeks : []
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

                    month: root.month
                    day: modelData
                    style: root.style
                    width: (week.width - 6 * week.spacing) / 7
                    height: root.rowHeight
                }
            }
        }
    }
}
