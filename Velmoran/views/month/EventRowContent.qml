// An event row's mark and title, as the grid's row and its floating copy draw them: the
// calendar's mark (on an all-day event only while calendars are told apart by shape) and the
// title on one line, cut at the tail.
import QtQuick
import Velmoran.Views

Row {
    id: root

    /// The event: {title, isAllDay, calendarID}.
    required property var event
    /// The calendar's colours: {dot, fill, text}; empty without a palette.
    required property var palette

    readonly property bool hasPalette: palette.dot !== undefined

    spacing: event.isAllDay ? 3 : 4

    CalendarMark {
        id: mark
        anchors.verticalCenter: parent.verticalCenter
        calendarID: root.event.calendarID
        color: root.hasPalette ? root.palette.dot : undefined
        size: 6
        onlyWhenDifferentiating: root.event.isAllDay
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - (mark.visible ? mark.width + root.spacing : 0)
        text: root.event.title
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        font: root.event.isAllDay ? Theme.semibold11 : Theme.medium11
        color: root.event.isAllDay && root.hasPalette ? root.palette.text : Theme.ink
        Accessible.ignored: true
    }
}
