// The card that asks before a save changes or removes a series' rule: a heading, what will
// happen, one button that goes ahead and one that cancels; the answer goes to the detail
// model. It has a fixed width and no place of its own; the detail card lays it over itself.
import QtQuick
import Velmoran.Views

ConfirmCard {
    id: root

    /// The rule editor's state, one for the window.
    required property RecurrenceViewState recurrence
    /// A RecurrenceKinds.Confirm: RecurringRule or RemoveRecurrence.
    required property int kind
    required property string title
    required property bool firstOccurrence
    required property bool withAttendees
    readonly property bool removal: kind === RecurrenceKinds.Confirm.RemoveRecurrence
    readonly property recurrenceConfirmTexts texts: RecurrenceRules.confirmTexts(
        kind, title, recurrence.ruleBefore, recurrence.ruleAfter, firstOccurrence, withAttendees)

    objectName: removal ? "detail-remove-confirm" : "detail-rule-confirm"
    radius: Theme.cardRadius
    heading: texts.heading
    headingWraps: true
    body: texts.body
    bodyName: "detail-rule-body"
    answers: [
        PrimaryButton {
            visible: !root.removal
            objectName: visible ? "confirm-future" : ""
            width: parent.width
            height: 30
            radius: Theme.controlRadius
            text: root.texts.goAhead
            font: Theme.semibold12_5
            onClicked: root.recurrence.answerConfirm(RecurrenceKinds.Confirm.RecurringRule, "future")
        },
        ConfirmAnswer {
            visible: root.removal
            objectName: visible ? "confirm-remove" : ""
            width: parent.width
            caption: root.texts.goAhead
            bordered: true
            captionColor: Theme.destructive
            onClicked: root.recurrence.answerConfirm(RecurrenceKinds.Confirm.RemoveRecurrence, "remove")
        },
        ConfirmAnswer {
            objectName: "confirm-cancel"
            width: parent.width
            caption: "취소"
            onClicked: root.recurrence.answerConfirm(root.kind, "cancel")
        }
    ]
}
