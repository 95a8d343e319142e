// The update card of the about page: automatic checks, the status with its icon and the
// last check, the action that checks or installs, and the release notes.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

SettingsCard {
    id: root

    required property AppState appState
    readonly property SettingsUpdateState card: SettingsUpdateState { appState: root.appState }

    objectName: "settings-update-card"
    title: "업데이트"

    SettingsRow {
        title: "업데이트 자동 확인"
        control: Component {
            SettingsSwitch {
                objectName: "settings-update-auto"
                value: root.card.automaticChecks
                Accessible.name: "업데이트 자동 확인"
                onToggledTo: on => root.card.setAutomaticChecks(on)
            }
        }
        detail: Component {
            SettingsFootnote { text: "새 버전이 나오면 알려 줘요. 설치는 누를 때만 해요." }
        }
    }
    SettingsDivider {}
    Item {
        width: parent.width
        height: Math.max(48, status.height + 16)

        Column {
            id: status
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 28 - action.width - 8
            spacing: 4

            Row {
                spacing: root.card.kind === SettingsUpdateState.Kind.Never ? 0 : 6

                Item {
                    objectName: "settings-update-icon"
                    anchors.verticalCenter: parent.verticalCenter
                    width: root.card.kind === SettingsUpdateState.Kind.Never ? 0 : 13
                    height: 13
                    Accessible.ignored: true

                    T.BusyIndicator {
                        anchors.centerIn: parent
                        running: root.card.kind === SettingsUpdateState.Kind.Checking
                        opacity: running ? 1 : 0
                        contentItem: Rectangle {
                            implicitWidth: 11
                            implicitHeight: 11
                            radius: 5.5
                            color: "transparent"
                            border.width: 1.5
                            border.color: Theme.inkSecondary

                            Rectangle {
                                width: 3
                                height: 3
                                radius: 1.5
                                x: 4
                                color: Theme.ink
                            }
                            RotationAnimator on rotation {
                                running: root.card.kind === SettingsUpdateState.Kind.Checking
                                from: 0
                                to: 360
                                duration: 1000
                                loops: Animation.Infinite
                            }
                        }
                    }
                    SystemSymbol {
                        anchors.centerIn: parent
                        name: root.card.symbol
                        size: 13
                        color: root.card.kind === SettingsUpdateState.Kind.Failed ? Theme.warning : Theme.ink
                        opacity: root.card.kind === SettingsUpdateState.Kind.Never || root.card.kind === SettingsUpdateState.Kind.Checking ? 0 : 1
                    }
                }
                Text {
                    objectName: "settings-update-status"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.card.statusText
                    textFormat: Text.PlainText
                    font: Theme.bodyFont
                    color: Theme.ink
                }
            }
            Text {
                objectName: "settings-update-last"
                width: parent.width
                text: root.card.lastCheckText
                textFormat: Text.PlainText
                font: Theme.regular12Digits
                color: Theme.inkSecondary
                opacity: root.card.showsLastCheck ? 1 : 0
                Accessible.ignored: !root.card.showsLastCheck
            }
        }
        SettingsButton {
            id: action
            objectName: "settings-update-action"
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            enabled: root.card.kind !== SettingsUpdateState.Kind.Checking
            text: root.card.actionTitle
            onClicked: root.card.check()
        }
    }
    SettingsDivider {}
    SettingsRow {
        title: "바뀐 내용"
        control: Component {
            SettingsButton {
                objectName: "settings-update-notes"
                enabled: root.card.hasReleaseNotes
                text: "보기"
                onClicked: root.card.openReleaseNotes()
            }
        }
    }
}
