// The line under a cell's events that counts the ones it has no room for; a click opens the
// day's list beside the line. Painted as one line: 42 cells hold one each.
import QtQuick
import Velmoran.Views

MarkedLine {
    id: root

    /// The month views' state.
    required property MonthViewState month
    /// The cell's day's key, "2026-03-07".
    required property string dayKey
    // Its text, from the cell: "+2개", or "5개" when the cell shows no event lines.
    readonly property bool handlesClicks: true
    /// The grid's hover tint shows under the text.
    readonly property bool showsHoverTint: true
    readonly property real hoverTintZ: -1
    readonly property string token: month ? month.frames.newToken() : ""

    objectName: "day-more-" + dayKey
    width: textWidth + 8
    height: 14
    leftPadding: 4
    font: Theme.semibold10_5
    color: Theme.inkSecondary
    Accessible.role: Accessible.Button
    // A day with room for all its events keeps the line hidden, and out of the reader's way.
    Accessible.ignored: !visible
    readonly property string accessibleLabel: month ? MonthRules.moreLabel(text) : ""

    Accessible.name: accessibleLabel
    Accessible.onPressAction: month.openDayList(dayKey, Qt.rect(0, 0, 0, 0))

    // A frame and no items that wrap it: each frame walks every shown item, and 42 cells hold
    // this line. Its click and hover tint come from the cell and the grid.
    PanelFrame {
        id: measured
        onFrameChanged: if (root.visible) root.month.frames.reportMoreFrame(root.token, frame)
    }
    // A click on the line, which its cell hands on.
    function activate() { month.openDayList(dayKey, measured.frame) }

    onVisibleChanged: visible ? month.frames.reportMoreFrame(token, measured.frame) : month.frames.removeMore(token)
    Component.onDestruction: month.frames.removeMore(token)
}
