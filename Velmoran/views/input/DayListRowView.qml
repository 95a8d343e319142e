// One event of the day-list card: its time, its calendar's mark and its title ("제목 없음"
// for none). The pointer over it selects it, a click chooses it.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The open day list.
    required property DayListViewState list
    required property int index
    required property string eventID
    required property string time
    /// The title as shown.
    required property string title
    required property string calendarID
    /// What the row says to assistive technology.
    required property string label
    readonly property bool selected: list.selection === index

    objectName: "day-list-row-" + eventID
    height: 28
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.selected: selected
    Accessible.onPressAction: list.choose(index)

    DayListRowFill { selected: root.selected }
    IncreasedContrastBorder {
        radius: Theme.controlRadius
        borderColor: Theme.ink
        borderEnabled: root.selected
    }
    Row {
        x: 6
        width: root.width - 12
        anchors.verticalCenter: parent.verticalCenter

        Text {
            id: timeText
            objectName: "day-list-time"
            // The list's column, wide enough for its widest time and a gap: every row's mark
            // and title stand in line.
            width: root.list.timeWidth
            anchors.verticalCenter: parent.verticalCenter
            text: root.time
            textFormat: Text.PlainText
            maximumLineCount: 1
            font: Theme.timeDigitsFont
            color: Theme.inkSecondary
            Accessible.ignored: true
        }
        CalendarMark {
            anchors.verticalCenter: parent.verticalCenter
            calendarID: root.calendarID
            color: root.list.dotColor(root.calendarID, Theme.dark)
            size: 9
        }
        Text {
            objectName: "day-list-title"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - timeText.width - 9
            leftPadding: 8
            text: root.title
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font: Theme.bodyFont
            color: Theme.ink
            Accessible.ignored: true
        }
    }
    HelpTip { text: root.title }
    DayListRowInput {
        list: root.list
        index: root.index
    }
}
