// The line under the panel's input that offers to paste copied text holding events: the
// sentence, the "붙여넣기" link and the Ctrl+V key cap as a hint. Each appearance fades in,
// at once with reduced motion.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The panel input's views' state, one for the panel's window.
    required property MenuBarInputState input

    objectName: "clipboard-paste-line"
    height: 28
    opacity: 0
    Component.onCompleted: opacity = 1
    Behavior on opacity {
        enabled: !AccessibilityEnvironment.systemReduceMotion
        NumberAnimation { duration: Theme.fadeDuration; easing.type: Easing.OutQuad }
    }
    Accessible.role: Accessible.Grouping

    PopoverBackground { anchors.fill: parent; radius: Theme.popoverRadius; fill: Theme.card }

    Row {
        x: 10
        width: parent.width - 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            font: Theme.regular12
            color: Theme.inkSecondary
            text: "복사한 글에 일정이 있는 것 같아요"
        }
        Item {
            objectName: "clipboard-paste-link"
            anchors.verticalCenter: parent.verticalCenter
            width: link.implicitWidth
            height: link.implicitHeight
            Accessible.role: Accessible.Button
            Accessible.name: link.text
            Accessible.onPressAction: root.input.acceptClipboardPaste()

            Text {
                id: link
                textFormat: Text.PlainText
                font: Theme.regular12
                color: Theme.inkFill
                text: "붙여넣기"
                Accessible.ignored: true  // the link speaks its label
            }
            DividerLine {
                y: link.baselineOffset
                width: link.width
                color: Theme.inkFill
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.input.acceptClipboardPaste()
            }
        }
        KeyCap {
            anchors.verticalCenter: parent.verticalCenter
            text: "Ctrl+V"
        }
    }
}
