// The feedback or bug-report form, the whole content of its window: the message with its
// counter, the reply address (feedback), the status line and the send button; once sent, the
// thanks with a close button. Ctrl+Return sends; in the sent view Return closes. `close` asks
// the window to close as its close button would.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

Rectangle {
    id: root

    property FeedbackFormModel model: null
    property AppState appState: null

    signal close()

    // Ctrl+Return, wherever the focus is: sends when sending is allowed, else nothing.
    function commandReturn(event) {
        const isReturn = event.key === Qt.Key_Return || event.key === Qt.Key_Enter
        if (!isReturn || !(event.modifiers & Qt.ControlModifier)) return
        event.accepted = true
        formState.send()
    }

    objectName: formState.ids.window
    implicitWidth: 440
    implicitHeight: formState.formHeight
    color: Theme.windowBackground
    Accessible.role: Accessible.Pane

    FeedbackForm {
        id: formState
        model: root.model
        appState: root.appState
    }

    Loader {
        x: 24
        y: 24
        width: 392
        height: formState.formHeight - 48
        focus: true
        sourceComponent: formState.sent ? sentView : formView
    }

    Component {
        id: formView

        FocusScope {
            focus: true
            Keys.onPressed: event => root.commandReturn(event)

            FeedbackMessageArea {
                id: message
                width: parent.width
                form: formState
                keyHandler: root.commandReturn
            }
            Loader {
                id: contact
                anchors.top: message.bottom
                anchors.topMargin: active ? 8 : 0
                width: parent.width
                height: active ? 28 : 0
                active: !formState.isBug
                sourceComponent: FeedbackContactField {
                    form: formState
                    keyHandler: root.commandReturn
                }
            }
            Item {
                anchors.top: contact.bottom
                anchors.topMargin: 8
                width: parent.width
                height: Math.max(formState.statusMinHeight, status.height)

                Row {
                    id: status
                    spacing: 6

                    SystemSymbol {
                        name: formState.failed ? "exclamationmark.circle" : "info.circle"
                        size: 12
                        color: formState.failed ? Theme.destructive : Theme.inkSecondary
                    }
                    Text {
                        objectName: formState.ids.status
                        width: 392 - 18
                        text: formState.statusText
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font: Theme.hintFont
                        color: formState.failed ? Theme.destructive : Theme.inkSecondary
                    }
                }
            }
            Item {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 28

                SettingsButton {
                    objectName: "bugreport-open-crash-folder"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: formState.isBug
                    text: "충돌 보고서 폴더 열기"
                    onClicked: formState.openCrashFolder()

                    HelpTip { text: "보내기 전에 열어 보세요. 홈 경로 등이 들어 있을 수 있어요" }
                }
                FeedbackSendButton {
                    objectName: formState.ids.send
                    anchors.right: parent.right
                    text: formState.sendTitle
                    busy: formState.sending
                    enabled: formState.canSend
                    onClicked: formState.send()
                }
            }
        }
    }

    Component {
        id: sentView

        FocusScope {
            focus: true
            Keys.onReturnPressed: root.close()
            Keys.onEnterPressed: root.close()

            Column {
                anchors.centerIn: parent
                spacing: 14

                SystemSymbol {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "checkmark.circle"
                    size: 28
                    color: Theme.inkFill
                }
                Text {
                    objectName: formState.ids.status
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "보냈어요. 고마워요."
                    textFormat: Text.PlainText
                    font: Theme.semibold13
                    color: Theme.ink
                }
                FeedbackSendButton {
                    objectName: formState.ids.close
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "닫기"
                    focus: true
                    onClicked: root.close()
                }
            }
        }
    }
}
