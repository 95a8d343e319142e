// The card that asks before a save changes or removes a series' rule: a heading, what will
// happen, one button that goes ahead and one that cancels; the answer goes to the detail
// model. It has a fixed width and no place of its own; the detail card lays it over itself.
import QtQuick
import Velmoran.Views

Card {
    id: root

    required property AppState state
    /// A RecurrenceKinds.Confirm: RecurringRule or RemoveRecurrence.
    required property int kind
    required property string title
    required property bool firstOccurrence
    required property bool withAttendees
    readonly property bool removal: kind === RecurrenceKinds.Confirm.RemoveRecurrence
    readonly property recurrenceConfirmTexts texts: RecurrenceRules.confirmTexts(
        kind, title, calls.ruleBefore, calls.ruleAfter, firstOccurrence, withAttendees)

    objectName: removal ? "detail-remove-confirm" : "detail-rule-confirm"
    radius: Theme.cardRadius
    width: 196
    implicitHeight: content.implicitHeight + 24
    height: implicitHeight
    Accessible.role: Accessible.Grouping

    RecurrenceViewState {
        id: calls
        appState: root.state
    }

    // Clicks between the buttons end here, not on the card beneath.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }
    Column {
        id: content

        x: 12
        y: 12
        width: 172
        spacing: 8

        Text {
            width: parent.width
            text: root.texts.heading
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bold13
            color: Theme.ink
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            objectName: "detail-rule-body"
            width: parent.width
            text: root.texts.body
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: bodyMetrics.height + 3
            font: Theme.regular12
            color: Theme.inkSecondary
            FontMetrics {
                id: bodyMetrics
                font: Theme.regular12
            }
        }
        Column {
            width: parent.width
            topPadding: 2
            spacing: 6

            PrimaryButton {
                visible: !root.removal
                objectName: visible ? "confirm-future" : ""
                width: parent.width
                height: 30
                radius: Theme.controlRadius
                text: root.texts.goAhead
                font: Theme.semibold12_5
                onClicked: calls.answerConfirm(RecurrenceKinds.Confirm.RecurringRule, "future")
            }
            HoverButton {
                id: remove

                visible: root.removal
                objectName: visible ? "confirm-remove" : ""
                width: parent.width
                height: 30
                radius: Theme.controlRadius
                background: Theme.card
                Accessible.role: Accessible.Button
                Accessible.name: root.texts.goAhead
                Accessible.onPressAction: calls.answerConfirm(RecurrenceKinds.Confirm.RemoveRecurrence, "remove")
                onClicked: calls.answerConfirm(RecurrenceKinds.Confirm.RemoveRecurrence, "remove")

                Text {
                    width: remove.width
                    height: remove.height
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: root.texts.goAhead
                    textFormat: Text.PlainText
                    font: Theme.medium12_5
                    color: Theme.destructive
                }
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.controlRadius
                    antialiasing: true
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.cardBorder
                }
            }
            HoverButton {
                id: cancel

                objectName: "confirm-cancel"
                width: parent.width
                height: 26
                radius: Theme.controlRadius
                Accessible.role: Accessible.Button
                Accessible.name: "취소"
                Accessible.onPressAction: calls.answerConfirm(root.kind, "cancel")
                onClicked: calls.answerConfirm(root.kind, "cancel")

                Text {
                    width: cancel.width
                    height: cancel.height
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: "취소"
                    textFormat: Text.PlainText
                    font: Theme.medium12_5
                    color: Theme.inkSecondary
                }
            }
        }
    }
}
