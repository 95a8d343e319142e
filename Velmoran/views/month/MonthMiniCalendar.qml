// The shown month's days as small cells, one row per week, inset 1 point on either side.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The month views' state.
    required property MonthViewState month
    /// The list style the cells draw, a MonthKinds.Style.
    property int style: MonthKinds.Style.DotsList
    property real rowHeight: 34
    readonly property var rows: month ? MonthRules.miniRows(style, false) : ({ rowHeight: 0, rowSpacing: 0, daySpacing: 1 })
    readonly property real cellWidth: (width - 2 - 6 * rows.daySpacing) / 7

    Repeater {
        model: root.month ? root.month.days : null
        MiniDayCell {
            required property int index

            month: root.month
            style: root.style
            x: 1 + index % 7 * (root.cellWidth + root.rows.daySpacing)
            y: Math.floor(index / 7) * (root.rowHeight + root.rows.rowSpacing)
            width: root.cellWidth
            height: root.rowHeight
        }
    }
}
