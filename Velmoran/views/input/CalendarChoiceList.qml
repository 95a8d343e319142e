// The pop-up of calendars while the preview's calendar row is edited: the session's choices,
// the highlighted one marked. The session's keys move and take the highlight; the list takes
// no clicks unless `clickable`, when a click on an option reports it.
import QtQuick
import Velmoran.Views

PopoverBackground {
    id: root

    /// The choices (calendarRow values) and the highlighted index.
    property var choices: []
    property int selected: -1
    /// function(calendarID): the calendar's dot colour, or undefined.
    property var dotColor: null
    /// What each option's object name starts with, before the calendar's id.
    property string idPrefix: "calendar-choice-"
    property bool clickable: false

    signal picked(string calendarID)

    radius: 9
    fill: Theme.card
    implicitWidth: 200
    implicitHeight: column.implicitHeight + 12

    Column {
        id: column
        x: 6
        y: 6
        width: 188
        spacing: 2

        Text {
            leftPadding: 8
            rightPadding: 8
            topPadding: 4
            bottomPadding: 2
            textFormat: Text.PlainText
            font: Theme.semibold10_5
            color: Theme.inkSecondary
            text: "캘린더"
        }
        Repeater {
            model: root.choices
            delegate: CalendarOptionRow {
                required property var modelData
                required property int index
                objectName: root.idPrefix + modelData.id
                width: column.width
                calendarID: modelData.id
                title: modelData.title
                selected: index === root.selected
                trailing: "↩ 선택"
                dotColor: root.dotColor
                Accessible.role: root.clickable ? Accessible.Button : Accessible.ListItem
                Accessible.name: modelData.title
                TapHandler {
                    enabled: root.clickable
                    onTapped: root.picked(parent.modelData.id)
                }
            }
        }
    }
}
