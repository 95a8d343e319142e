// The two list styles of the month: a small calendar of the shown month, a divider, and the
// focused day's events below. The calendar's rows turn compact when the list would get too
// little room.
import QtQuick
import Velmoran.Views

Column {
    id: root

    /// The month views' state.
    required property MonthViewState app
    /// "dotsList" or "density".
    property string style: app ? app.monthStyle : ""
    readonly property bool compact: app ? (app.weeks, app.listIsCompact(style, height)) : false
    readonly property real calendarHeight: app ? (app.weeks, app.listCalendarHeight(style, compact)) : 0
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
            app: root.app
            style: root.style
            rowHeight: root.app ? root.app.miniRows(root.style, root.compact).rowHeight : 0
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
        app: root.app
        date: root.app ? root.app.focusDay : undefined
        width: root.width
        height: Math.max(0, root.height - root.calendarHeight - 11)
    }
}
