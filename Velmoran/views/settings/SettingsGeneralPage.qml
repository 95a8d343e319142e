// The general page: opening at login, and the app's appearance.
import QtQuick
import Velmoran.Views

Column {
    id: root

    required property SettingsViewState settings

    spacing: 20

    SettingsCard {
        title: "시작"

        SettingsRow {
            objectName: "settings-login-row"
            title: "로그인할 때 열기"
            notice: root.settings.loginItemsUnopened
            control: Component {
                LoginItemToggle {
                    settings: root.settings
                    identifier: "settings-login-item"
                }
            }
            detail: root.settings.loginNeedsApproval ? approvalNotice : loginFootnote
        }
    }
    SettingsCard {
        title: "외관"

        AppearanceChoiceRow {
            settings: root.settings
        }
    }

    Component {
        id: loginFootnote
        SettingsFootnote {
            objectName: "settings-login-footnote"
            text: root.settings.loginFootnote
        }
    }
    Component {
        id: approvalNotice
        // The notice takes the width the button leaves; the button keeps the row's right end.
        Item {
            implicitHeight: Math.max(notice.height, openButton.height)

            SettingsNoticeLine {
                id: notice
                objectName: "settings-login-notice"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - openButton.width - 8
                settings: root.settings
                text: root.settings.loginApprovalNotice
            }
            SettingsButton {
                id: openButton
                objectName: "settings-login-open"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "시스템 설정 열기"
                onClicked: root.settings.openLoginItems()
            }
        }
    }
}
