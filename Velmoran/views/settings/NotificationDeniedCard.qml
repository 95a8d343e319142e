// Why reminders cannot work while notifications are blocked, with a way into the desktop's
// settings when the user can allow them there.
import QtQuick
import Velmoran.Views

Rectangle {
    id: root

    required property SettingsNotificationsState page

    objectName: "settings-notify-denied"
    width: parent ? parent.width : implicitWidth
    implicitHeight: column.implicitHeight + 32
    radius: Theme.cardRadius
    color: Theme.card
    border.width: 1
    border.color: Theme.hairline
    Accessible.role: Accessible.Grouping

    FontMetrics {
        id: messageMetrics
        font: Theme.regular12
    }
    Column {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 8

        SystemSymbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "bell.slash"
            size: 22
            color: Theme.inkSecondary
            Accessible.ignored: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "알림을 켤 수 없어요"
            textFormat: Text.PlainText
            font: Theme.bold13
            color: Theme.ink
        }
        Text {
            objectName: "settings-notify-denied-message"
            width: parent.width
            text: root.page.deniedMessage
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            lineHeightMode: Text.FixedHeight
            lineHeight: messageMetrics.height + 3
            font: Theme.regular12
            color: Theme.inkSecondary
        }
        Item {
            visible: root.page.authorization === SettingsNotificationsState.Authorization.Denied
            anchors.horizontalCenter: parent.horizontalCenter
            width: openButton.width
            height: openButton.height + 4

            PrimaryButton {
                id: openButton
                objectName: "settings-notify-open-settings"
                y: 4
                width: implicitWidth + 24
                height: 28
                radius: Theme.controlRadius
                text: "시스템 설정 열기"
                font: Theme.semibold12_5
                onClicked: root.page.openNotificationSettings()
            }
        }
        SettingsFootnote {
            objectName: "settings-notify-open-settings-notice"
            horizontalAlignment: Text.AlignHCenter
            visible: text !== ""
            text: root.page.settingsUnopened
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
