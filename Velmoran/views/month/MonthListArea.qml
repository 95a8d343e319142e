// The two list styles of the month: a small calendar of the shown month, a divider, and the
// focused day's events below. The calendar's rows turn compact when the list would get too
// little room.
import QtQuick
import Velmoran.Views

Column {
    id: root

    /// The month views' state.
    required property MonthViewState month
    /// The list style, a MonthKinds.Style: DotsList or Density.
    property int style: month ? month.monthStyle : MonthKinds.Style.Grid
    readonly property bool compact: month ? MonthRules.listIsCompact(style, month.weekCount, height) : false
    readonly property real calendarHeight: month ? MonthRules.listCalendarHeight(style, month.weekCount, compact) : 0
    readonly property alias calendarFrame: calendarFrame.frame

    /// The mini calendar's frame in the panel's content space.
    signal calendarFrameReported(rect frame)

    objectName: "month-list-area"
    spacing: 0
    Accessible.role: Accessible.Grouping

    Item {
        width: root.width
        height: root.calendarHeight

        MonthMiniCalendar {
            anchors.fill: parent
            month: root.month
            style: root.style
            rowHeight: root.month ? MonthRules.miniRows(root.style, root.compact).rowHeight : 0
        }
        PanelFrame {
            id: calendarFrame
            onFrameChanged: root.calendarFrameReported(frame)
        }
    }
    Item { width: root.width; height: 10 }
    Rectangle {
        width: root.width
        height: 1
        color: Theme.hairline
    }
    MonthDayList {
        month: root.month
        width: root.width
        height: Math.max(0, root.height - root.calendarHeight - 11)
    }
}
