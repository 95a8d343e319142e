// The about page: the app's name, version and copyright with the project's link, the update
// card, the links to the notices, the privacy page and the guide, and feedback.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

Column {
    id: root

    required property SettingsViewState settings
    readonly property SettingsAboutState about: SettingsAboutState {
        appState: root.settings.appState
    }

    spacing: 20

    SettingsCard {
        Item {
            width: parent.width
            height: identity.height + 28

            Row {
                id: identity
                x: 14
                y: 14
                spacing: 14
                Accessible.role: Accessible.StaticText
                Accessible.name: root.about.appName + ", " + versionText.text

                AppIcon {
                    side: 56
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4

                    Text {
                        text: root.about.appName
                        textFormat: Text.PlainText
                        font: Theme.sectionTitle
                        color: Theme.ink
                    }
                    Text {
                        id: versionText
                        objectName: "settings-about-version"
                        text: root.about.versionLine
                        textFormat: Text.PlainText
                        font: Theme.regular12
                        color: Theme.inkSecondary
                    }
                }
            }
            T.Button {
                id: gitHub
                objectName: "settings-github"
                visible: root.about.gitHubLinkEnabled
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 28
                implicitHeight: 28
                focusPolicy: Qt.TabFocus
                Accessible.name: "GitHub, 웹 페이지 열기"
                onClicked: root.about.openGitHub()

                background: Rectangle {
                    radius: Theme.controlRadius
                    color: gitHub.hovered ? Theme.hoverTint : "transparent"
                    border.width: gitHub.visualFocus ? 2 : 0
                    border.color: Theme.inkFill
                    FocusRing { shown: gitHub.visualFocus; itemRadius: parent.radius }
                }
                contentItem: Item {
                    SystemSymbol {
                        anchors.centerIn: parent
                        name: "GitHubMark"
                        size: 16
                        color: Theme.inkSecondary
                    }
                }

                HelpTip { text: "GitHub에서 보기" }
            }
        }
    }
    Loader {
        width: parent.width
        active: root.about.updatesEnabled
        visible: active
        sourceComponent: SettingsUpdateCard { appState: root.settings.appState }
    }
    SettingsCard {
        SettingsRow {
            title: "오픈소스 라이선스"
            control: Component {
                SettingsButton {
                    objectName: "settings-licenses"
                    text: "보기"
                    onClicked: root.about.openLicenses()
                }
            }
        }
        SettingsDivider { visible: root.about.updatesEnabled }
        SettingsRow {
            objectName: "settings-privacy-row"
            visible: root.about.updatesEnabled
            title: "개인정보"
            control: Component {
                SettingsButton {
                    objectName: "settings-privacy"
                    text: "보기 ↗"
                    onClicked: root.about.openPrivacy()
                }
            }
        }
        SettingsDivider {}
        SettingsRow {
            title: "처음 안내"
            control: Component {
                SettingsButton {
                    objectName: "settings-welcome-guide"
                    text: "보기"
                    onClicked: root.about.openOnboarding()
                }
            }
        }
    }
    SettingsCard {
        objectName: "settings-help-card"
        visible: root.about.feedbackEnabled
        title: "도움과 의견"

        SettingsRow {
            objectName: "settings-feedback-row"
            visible: root.about.hasFeedbackAddress
            title: "의견 보내기"
            control: Component {
                SettingsButton {
                    objectName: "settings-feedback"
                    text: "쓰기"
                    onClicked: root.about.openFeedback()
                }
            }
        }
        SettingsDivider {
            objectName: "settings-feedback-divider"
            visible: root.about.hasFeedbackAddress
        }
        SettingsRow {
            title: "버그 신고"
            control: Component {
                SettingsButton {
                    objectName: "settings-bug-report"
                    text: "신고…"
                    onClicked: root.about.openBugReport()
                }
            }
        }
    }
}
