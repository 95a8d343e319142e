// The line under a cell's events that counts the ones it has no room for; a click opens the
// day's list beside the line.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The month views' state.
    required property MonthViewState month
    /// The cell's day's key, "2026-03-07".
    required property string dayKey
    /// "+2개", or "5개" when the cell shows no event lines.
    property string text
    readonly property bool handlesClicks: true
    readonly property string token: month ? month.frames.newToken() : ""

    objectName: "day-more-" + dayKey
    width: label.implicitWidth + 8
    height: 14
    Accessible.role: Accessible.Button
    // A day with room for all its events keeps the line hidden, and out of the reader's way.
    Accessible.ignored: !visible
    readonly property string accessibleLabel: month ? MonthRules.moreLabel(text) : ""

    Accessible.name: accessibleLabel
    Accessible.onPressAction: month.openDayList(dayKey, Qt.rect(0, 0, 0, 0))

    // A hover handler and a tint made only while hovered, a frame and a click, rather than
    // items that wrap them: each frame walks every shown item, and 42 cells hold this line.
    HoverHandler { id: hover }
    LazyChild {
        active: hover.hovered
        Rectangle {
            z: -1  // under the text
            anchors.fill: parent
            radius: Theme.chipRadius
            color: Theme.hoverTint
        }
    }
    Text {
        id: label
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        font: Theme.semibold10_5
        color: Theme.inkSecondary
        Accessible.ignored: true
    }
    PanelFrame {
        id: measured
        onFrameChanged: if (root.visible) root.month.frames.reportMoreFrame(root.token, frame)
    }
    ClickGesture {
        onClicked: root.month.openDayList(root.dayKey, measured.frame)
    }
    onVisibleChanged: visible ? month.frames.reportMoreFrame(token, measured.frame) : month.frames.removeMore(token)
    Component.onDestruction: month.frames.removeMore(token)
}
