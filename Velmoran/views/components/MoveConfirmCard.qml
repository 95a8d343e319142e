// The card that asks how a dropped move goes ahead: a title, the host's sentence and one
// button per answer. It has a fixed width and no place of its own; its host places it.
import QtQuick
import Velmoran.Views

ConfirmCard {
    id: root

    /// The confirmation: {kind (a ConfirmKinds.Reason), choices (the answers' values in
    /// display order), futureBlocked, futurePending}.
    property var confirm: ({})
    /// The sentence under the title.
    property string bodyText: ""
    /// Why it asks, a ConfirmKinds.Reason, typed so that the comparisons are checked.
    readonly property int reason: confirm.kind ?? ConfirmKinds.Reason.None
    readonly property string prefix: reason === ConfirmKinds.Reason.Attendees ? "attendee" : "recurrence"

    /// An answer, as its value (0 this occurrence, 1 the following ones, 2 move, 3 cancel).
    signal answered(int choice)
    /// The notice of a blocked series asks for the desktop's calendar.
    signal openCalendarApp()

    objectName: prefix + "-card"
    heading: reason === ConfirmKinds.Reason.Attendees ? "참석자가 있는 일정이에요" : "반복되는 일정이에요"
    headingTakesFocus: true
    body: bodyText
    bodyName: prefix + "-body"
    answers: Repeater {
        model: root.confirm.choices || []
        delegate: Column {
            id: answer

            required property int modelData
            readonly property bool primary: modelData === 0 || modelData === 2

            width: parent.width
            spacing: 6

            PrimaryButton {
                visible: answer.primary
                objectName: !answer.primary ? "" : answer.modelData === 0 ? "recurrence-this" : "attendee-move"
                width: parent.width
                height: 30
                radius: Theme.controlRadius
                text: answer.modelData === 0 ? "이 일정만" : "옮기기"
                font: Theme.semibold12_5
                onClicked: root.answered(answer.modelData)
            }
            ConfirmAnswer {
                readonly property bool following: answer.modelData === 1

                visible: !answer.primary
                objectName: answer.primary ? "" : following ? "recurrence-following" : root.prefix + "-cancel"
                width: parent.width
                caption: following ? "이후 모든 일정" : "취소"
                bordered: following
                captionColor: following ? Theme.ink : Theme.inkSecondary
                enabled: !(following && root.confirm.futurePending)
                onClicked: root.answered(answer.modelData)
            }
            Loader {
                active: answer.modelData === 3 && root.confirm.futureBlocked === true
                visible: active
                width: parent.width
                sourceComponent: SeriesCalendarAppNotice {
                    onOpen: root.openCalendarApp()
                }
            }
        }
    }
}
