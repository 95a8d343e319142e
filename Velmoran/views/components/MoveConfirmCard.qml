// The card that asks how a dropped move goes ahead: a title, the host's sentence and one
// button per answer. It has a fixed width and no place of its own; its host places it.
import QtQuick
import Velmoran.Views

Card {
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
    width: 196
    implicitHeight: content.implicitHeight + 24
    height: implicitHeight
    Accessible.role: Accessible.Grouping
    Component.onCompleted: titleText.forceActiveFocus()

    // Taps between the buttons end here, not on the grid beneath.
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
            id: titleText

            width: parent.width
            text: root.reason === ConfirmKinds.Reason.Attendees ? "참석자가 있는 일정이에요" : "반복되는 일정이에요"
            textFormat: Text.PlainText
            font: Theme.bold13
            color: Theme.ink
            activeFocusOnTab: true
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            objectName: root.prefix + "-body"
            width: parent.width
            text: root.bodyText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: fontMetrics.height + 3
            font: Theme.regular12
            color: Theme.inkSecondary
            FontMetrics {
                id: fontMetrics
                font: Theme.regular12
            }
        }
        Column {
            width: parent.width
            topPadding: 2
            spacing: 6

            Repeater {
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
                    HoverButton {
                        id: quiet

                        readonly property bool following: answer.modelData === 1
                        readonly property string caption: following ? "이후 모든 일정" : "취소"

                        visible: !answer.primary
                        objectName: answer.primary ? "" : following ? "recurrence-following" : root.prefix + "-cancel"
                        width: parent.width
                        height: following ? 30 : 26
                        radius: Theme.controlRadius
                        background: following ? Theme.card : undefined
                        enabled: !(following && root.confirm.futurePending)
                        Accessible.role: Accessible.Button
                        Accessible.name: caption
                        Accessible.onPressAction: if (enabled) root.answered(answer.modelData)
                        onClicked: root.answered(answer.modelData)

                        Text {
                            width: quiet.width
                            height: quiet.height
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: quiet.caption
                            textFormat: Text.PlainText
                            font: Theme.medium12_5
                            color: quiet.following ? Theme.ink : Theme.inkSecondary
                        }
                        Rectangle {
                            visible: quiet.following
                            anchors.fill: parent
                            radius: Theme.controlRadius
                            antialiasing: true
                            color: "transparent"
                            border.width: 1
                            border.color: Theme.cardBorder
                        }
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
    }
}
