// The footer's question when the card is left with unsaved changes: drop them, or save them
// first. It sits where the edit footer was.
import QtQuick
import Velmoran.Views

Item {
    id: root

    required property DetailViewState view

    objectName: "detail-confirm-line"
    implicitHeight: Math.max(message.implicitHeight, 24) + 12
    Accessible.role: Accessible.Grouping
    Accessible.name: message.text

    Rectangle {
        anchors.fill: parent
        radius: Theme.controlRadius
        antialiasing: true
        color: Theme.warningFill
        border.width: 1
        border.color: Theme.noticeBorder
    }
    Text {
        id: message
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: buttons.x - 4 - x
        text: "고친 내용이 저장되지 않았어요."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.hintFont
        color: Theme.ink
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        HoverButton {
            objectName: "detail-confirm-discard"
            width: discardLabel.implicitWidth + 20
            height: 24
            background: Theme.card
            Accessible.role: Accessible.Button
            Accessible.name: discardLabel.text
            Accessible.onPressAction: root.view.answerConfirm("discard", "discard")
            onClicked: root.view.answerConfirm("discard", "discard")
            Text {
                id: discardLabel
                width: parent.width
                height: parent.height
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: "버리기"
                textFormat: Text.PlainText
                font: Theme.medium12_5
                color: Theme.ink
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
        PrimaryButton {
            objectName: "detail-confirm-save"
            width: implicitWidth + 24
            height: 24
            text: "저장"
            font: Theme.semibold12_5
            onClicked: root.view.answerConfirm("discard", "save")
        }
    }
}
