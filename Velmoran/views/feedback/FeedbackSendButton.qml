// The form's filled button: 13 pt semibold on the primary fill, 12 points each side, 28 high;
// while `busy` a spinner leads the text.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

T.Button {
    id: root

    property bool busy: false
    /// A ControlKinds.Fill.
    readonly property int fill: ControlRules.primaryFill(enabled, pressed, hovered)

    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: 28
    leftPadding: 12
    rightPadding: 12
    focusPolicy: Qt.TabFocus
    opacity: ControlRules.opacity(enabled)
    Accessible.name: text

    background: Rectangle {
        radius: Theme.controlRadius
        antialiasing: true
        color: root.fill === ControlKinds.Fill.Pressed ? Theme.primaryFillPressed
             : root.fill === ControlKinds.Fill.Hover ? Theme.primaryFillHover : Theme.primaryFill
    }
    contentItem: Row {
        spacing: 6

        FeedbackSpinner {
            objectName: "feedback-spinner"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.busy
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font: Theme.semibold13
            color: Theme.primaryLabel
        }
    }
}
