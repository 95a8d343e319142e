// The rule editor panel under the detail card's recurrence row: the frequency menu, the
// interval, the weekdays or the monthly day, the end, the missing-day note and the rule's
// sentence. It keeps nothing of its own: it draws the open draft and sends every change to
// the detail model. Without a recurrence editor it draws nothing at all.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The rule editor's state, one for the window.
    required property RecurrenceViewState recurrence
    /// The open draft as the panel reads it.
    readonly property recurrencePanelEdit edit: root.recurrence.edit
    /// How the rule ends, a RecurrenceKinds.End, typed so that the comparisons are checked.
    readonly property int end: edit.end
    readonly property bool hasEnd: end !== RecurrenceKinds.End.None
    readonly property bool endsOnDate: end === RecurrenceKinds.End.Date

    implicitHeight: panel.item ? panel.item.implicitHeight : 0

    Loader {
        id: panel
        active: root.edit.shown
        width: root.width
        sourceComponent: Column {
            objectName: "recurrence-panel"
            width: root.width
            topPadding: 6
            bottomPadding: 10
            spacing: 8
            Accessible.role: Accessible.Grouping
            Accessible.name: "반복 고르기"

            RecurrenceMenu {
                identifier: "recurrence-frequency"
                label: "반복 주기"
                options: RecurrenceRules.choices
                selected: root.edit.choice
                onPicked: value => root.recurrence.pickChoice(value)
            }
            Row {
                visible: root.edit.showsInterval
                spacing: 6
                RecurrenceTextField {
                    anchors.verticalCenter: parent.verticalCenter
                    calls: root.recurrence
                    field: "interval"
                    text: root.edit.intervalText
                    typing: root.edit.panelField === RecurrenceKinds.Field.Interval
                }
                RecurrenceMenu {
                    anchors.verticalCenter: parent.verticalCenter
                    identifier: "recurrence-unit"
                    label: "간격 단위"
                    options: RecurrenceRules.units
                    selected: root.edit.unit
                    onPicked: value => root.recurrence.pickUnit(value)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "마다"
                    textFormat: Text.PlainText
                    font: Theme.bodyFont
                    color: Theme.ink
                }
            }
            Row {
                visible: root.edit.showsWeekdays
                spacing: 1
                Repeater {
                    model: root.edit.weekdays
                    RecurrenceWeekdayButton {
                        onToggled: number => root.recurrence.toggleWeekday(number)
                    }
                }
            }
            RecurrenceSegments {
                visible: root.edit.showsMonthly
                identifier: "recurrence-monthly"
                label: "매달 반복 날"
                options: [{ value: "day", text: root.edit.dayLabel },
                          { value: "weekday", text: root.edit.weekdayLabel }]
                selected: root.edit.monthlyMode
                onPicked: value => root.recurrence.pickMonthlyMode(value)
            }
            Column {
                visible: root.edit.showsEnd
                spacing: 6
                RecurrenceSegments {
                    identifier: "recurrence-end"
                    label: "반복 끝"
                    options: RecurrenceRules.ends
                    selected: root.edit.endKind
                    onPicked: value => root.recurrence.pickEndKind(value)
                }
                Row {
                    visible: root.hasEnd
                    spacing: 4
                    RecurrenceTextField {
                        anchors.verticalCenter: parent.verticalCenter
                        calls: root.recurrence
                        field: root.endsOnDate ? "until" : "count"
                        text: root.endsOnDate ? root.edit.untilText : root.edit.countText
                        typing: root.edit.panelField === (root.endsOnDate ? RecurrenceKinds.Field.Until : RecurrenceKinds.Field.Count)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.endsOnDate ? "까지" : "번"
                        textFormat: Text.PlainText
                        font: Theme.bodyFont
                        color: Theme.ink
                    }
                }
            }
            DetailRowNote {
                visible: root.edit.note !== ""
                width: root.width
                level: DetailKinds.NoteLevel.Info
                text: root.edit.note
                identifier: "recurrence-missing-day"
            }
            Text {
                objectName: "recurrence-summary"
                width: root.width
                text: root.edit.summary
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.hintFont
                color: Theme.inkSecondary
            }
        }
    }
}
