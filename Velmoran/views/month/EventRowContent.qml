// An event row's mark and title, as the grid's row and its floating copy draw them: the
// calendar's mark (on an all-day event only while calendars are told apart by shape) and the
// title on one line, cut at the tail. Placed by hand rather than by a Row: one item less a
// line, and each frame walks every shown item.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The event: {title, isAllDay, calendarID}.
    required property var event
    /// The calendar's colours: {dot, fill, text}; empty without a palette.
    required property var palette

    readonly property bool hasPalette: palette.dot !== undefined
    // The event's fields one by one, so that a new record with the same title lays out no
    // text.
    readonly property string title: event.title
    readonly property bool isAllDay: event.isAllDay
    readonly property string calendarID: event.calendarID

    readonly property real spacing: isAllDay ? 3 : 4

    implicitWidth: (mark.visible ? mark.width + spacing : 0) + label.implicitWidth
    implicitHeight: Math.max(mark.visible ? mark.height : 0, label.height)
    height: implicitHeight

    CalendarMark {
        id: mark
        anchors.verticalCenter: parent.verticalCenter
        calendarID: root.calendarID
        color: root.hasPalette ? root.palette.dot : undefined
        size: 6
        onlyWhenDifferentiating: root.isAllDay
    }
    Text {
        id: label
        x: mark.visible ? mark.width + root.spacing : 0
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - x
        text: root.title
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        font: root.isAllDay ? Theme.semibold11 : Theme.medium11
        color: root.isAllDay && root.hasPalette ? root.palette.text : Theme.ink
        Accessible.ignored: true
    }
}
