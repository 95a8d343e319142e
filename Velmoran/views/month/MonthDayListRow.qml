// One event of the month day list: its time, its calendar's bar and its title. A click
// opens its detail card; the row carries the keyboard ring of the list and reports its frame
// and event to the drag registry while it exists.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The month views' state.
    required property MonthViewState month
    /// The event, a monthEventRow with the list's texts.
    required property var event
    /// The listed day's key.
    property string dayKey
    /// The row's place in the list, from 0.
    property int rowIndex: 0

    readonly property var palette: month ? month.palettes.of(event.calendarID, Theme.dark) : ({})
    readonly property string token: month ? month.frames.newToken() : ""
    readonly property string tooltip: event.tooltip
    readonly property real timeWidth: month ? month.uses24Hour ? 44 : 60 : 0

    objectName: "event-" + event.id
    height: 28
    Accessible.role: Accessible.Button
    Accessible.name: event.listLabel
    Accessible.onPressAction: month.openEvent(event.id)
    Accessible.selected: selectionMark.marked

    HoverHighlight { id: hover; radius: 6 }
    Row {
        x: 6
        width: root.width - 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Text {
            objectName: "month-day-list-time"
            width: root.timeWidth
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            text: root.event.time
            textFormat: Text.PlainText
            maximumLineCount: 1
            font.family: Theme.regular13Digits.family
            font.pointSize: Theme.regular12.pointSize
            color: Theme.inkSecondary
            Accessible.ignored: true
        }
        Rectangle {
            objectName: "month-day-list-bar"
            anchors.verticalCenter: parent.verticalCenter
            width: 2
            height: 14
            radius: 1
            color: root.palette.dot !== undefined ? root.palette.dot : Theme.inkSecondary
        }
        Text {
            objectName: "month-day-list-title"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - root.timeWidth - 2 - 12
            text: root.event.title
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font: Theme.bodyFont
            color: Theme.ink
            Accessible.ignored: true
        }
    }
    MonthKeyFocusRing {
        shown: root.month ? root.month.listRow === root.rowIndex : false
    }
    DetailSelectionMark {
        id: selectionMark
        eventID: root.event.id
    }

    HelpTip {
        text: root.tooltip
    }
    PanelFrame {
        onFrameChanged: root.month.frames.reportRowFrame(root.token, frame)
    }
    ClickGesture {
        onClicked: root.month.openEvent(root.event.id)
    }
    onEventChanged: month.frames.reportRow(token, event.id, dayKey)
    Component.onCompleted: month.frames.reportRow(token, event.id, dayKey)
    Component.onDestruction: month.frames.removeRow(token)

    DetailFocusReturn {
        eventID: root.event.id
    }
}
