// The saved-event line in the band under the panel's calendar content, over the footer and
// never over the grid's last row or its border. It shows while the panel's input holds a
// result line and no preview covers it, stays while the pointer rests on it and fades 4 s
// after it showed or after the pointer left it (the timer is the input state's). Its frame in
// the window goes to the state, so a wheel over it does not page the month.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The panel input's views' state, one for the panel's window; it runs the hide timer of
    /// the line this layer draws (`tracksResultLine`).
    required property MenuBarInputState input
    /// Where the calendar content ends, in this layer's coordinates; the line sits below it.
    property real contentBottom: 0
    readonly property bool reduceMotion: AccessibilityEnvironment.systemReduceMotion
    readonly property bool shown: input.resultLine.shown
    // The line stays drawn while it fades out.
    property var lastLine: null

    objectName: "result-line-layer"
    onShownChanged: {
        if (shown) lastLine = input.resultLine
        holder.reportFrame()
    }
    Connections {
        target: root.input
        function onResultLineChanged() { if (root.shown) root.lastLine = root.input.resultLine }
    }

    Item {
        id: holder
        objectName: "result-line-holder"
        x: 16
        y: root.input.resultLineTop(root.height, root.contentBottom, height)
        width: Math.max(0, root.width - 32)
        height: line.implicitHeight
        visible: opacity > 0
        opacity: root.shown ? 1 : 0
        Behavior on opacity {
            enabled: !root.reduceMotion
            NumberAnimation { duration: Theme.fadeDuration; easing.type: Easing.OutQuad }
        }

        function reportFrame() {
            if (root.shown) root.input.reportResultLineFrame(holder.mapToItem(null, 0, 0, width, height))
        }
        onXChanged: reportFrame()
        onYChanged: reportFrame()
        onWidthChanged: reportFrame()
        onHeightChanged: reportFrame()

        // A click on the line that no control of it takes ends here, not on the month.
        MouseArea {
            anchors.fill: parent
            enabled: root.shown
            acceptedButtons: Qt.AllButtons
        }
        ResultLineView {
            id: line
            width: parent.width
            input: root.input
            line: root.lastLine
            dotColor: calendarID => root.input.dotColor(calendarID, Theme.dark)
            floating: true
            enabled: root.shown
            onOpenCalendarApp: root.input.openResultCalendarApp()
            onHover: hovering => root.input.hovering = hovering
        }
    }
    // A hidden item leaves the scene graph only with a shown sibling after it: this one lets
    // the faded line's nodes go.
    Item {}
}
