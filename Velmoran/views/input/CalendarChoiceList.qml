// The app's one list of calendars to pick from: the preview's calendar row, the quick add's and
// the detail card's. Each calendar with its colour, the highlighted one marked, the one in
// effect checked, and under its account's name when the calendars come from more than one.
// The owner's keys move and take the highlight; a click on an option reports it.
import QtQuick
import Velmoran.Views

CalendarPickList {
    id: root

    /// The choices (calendarRow values) and the highlighted index.
    property var choices: []
    property int selected: -1
    /// function(calendarID): the calendar's dot colour, or undefined.
    property var dotColor: null
    /// What each option's object name starts with, before the calendar's id.
    property string idPrefix: "calendar-choice-"
    /// The calendar in effect, checked; empty for none.
    property string currentID: ""
    /// The choices come from more than one account: each account's are headed by its name.
    readonly property bool grouped: {
        let first
        for (const choice of choices) {
            const account = choice.account ?? ""
            if (first === undefined) first = account
            else if (account !== first) return true
        }
        return false
    }

    signal picked(string calendarID)

    model: choices
    delegate: Column {
        id: entry
        required property var modelData
        required property int index
        readonly property string account: modelData.account ?? ""
        width: root.rowWidth

        Text {
            objectName: "calendar-account-" + entry.index
            visible: root.grouped
                     && (entry.index === 0
                         || (root.choices[entry.index - 1].account ?? "") !== entry.account)
            leftPadding: 8
            rightPadding: 8
            topPadding: entry.index === 0 ? 0 : 4
            bottomPadding: 2
            width: parent.width
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font: Theme.hintFont
            color: Theme.inkSecondary
            text: entry.account
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        CalendarOptionRow {
            objectName: root.idPrefix + entry.modelData.id
            width: parent.width
            calendarID: entry.modelData.id
            title: entry.modelData.title
            selected: entry.index === root.selected
            checked: root.currentID !== "" && entry.modelData.id === root.currentID
            trailing: "↩ 선택"
            dotColor: root.dotColor
            Accessible.role: Accessible.Button
            Accessible.name: entry.modelData.title
            Accessible.checked: checked
            TapHandler { onTapped: root.picked(entry.modelData.id) }
        }
    }
}
