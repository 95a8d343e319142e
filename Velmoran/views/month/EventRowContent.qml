// An event row's mark and title, as the grid's row and its floating copy draw them: the
// calendar's mark (on an all-day event only while calendars are told apart by shape) and the
// title on one line, cut at the tail. One painted line rather than a mark and a Text, and the
// grid's row is one itself: the grid holds up to three in each of its cells, and each frame
// walks every node.
import QtQuick
import Velmoran.Views

MarkedLine {
    id: root

    /// The event: {title, isAllDay, calendarID}.
    required property var event
    /// The calendar's colours: {dot, fill, text}; empty without a palette.
    required property var palette

    readonly property bool hasPalette: palette.dot !== undefined
    // The event's fields one by one: a new record with the same values changes nothing drawn.
    readonly property bool isAllDay: event.isAllDay
    readonly property string calendarID: event.calendarID

    height: implicitHeight
    text: event.title
    font: isAllDay ? Theme.semibold11 : Theme.medium11
    color: isAllDay && hasPalette ? palette.text : Theme.ink
    markShown: !isAllDay || AccessibilityEnvironment.differentiate
    markShape: AccessibilityEnvironment.markShape(calendarID, AccessibilityEnvironment.differentiate,
                                                  AccessibilityEnvironment.calendarMarkOrder)
    markColor: hasPalette ? palette.dot : Theme.inkSecondary
    markSize: 6
    spacing: isAllDay ? 3 : 4
}
