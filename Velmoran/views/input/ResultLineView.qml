// Stand-in until the input views arrive: the saved-event line. It reports the pointer
// resting on it and a click that asks for the calendar program.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property var line: null
    property var dotColor: null
    property bool floating: false

    signal openCalendarApp()
    signal hover(bool hovering)

    objectName: "result-line"
    implicitHeight: 24

    Text {
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        font: Theme.bodyFont
        color: Theme.ink
        text: root.line && root.line.title !== undefined ? root.line.title : ""
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onContainsMouseChanged: root.hover(containsMouse)
        onClicked: root.openCalendarApp()
    }
}
