// The "앱 알림" row: the app's own reminder for this event alone. A switch, the lead (fixed at
// nine on the day for an all-day event, else picked), the note when the event's calendar
// alarms make the general rule skip it, and the notice with a way to the system's settings
// when notifications are not allowed.
import QtQuick
import Velmoran.Views

DetailInfoRow {
    id: root

    required property DetailViewState view
    readonly property detailReminderFacts reminder: view.body.reminder

    objectName: "detail-notify"
    label: "앱 알림"

    Column {
        width: parent.width
        spacing: 4

        Row {
            spacing: 8
            DetailSwitch {
                objectName: "detail-notify-switch"
                anchors.verticalCenter: parent.verticalCenter
                on: root.reminder.on
                enabled: !root.reminder.requesting
                Accessible.name: "앱 알림"
                Accessible.ignored: !visible
                Accessible.description: root.reminder.value
                onSwitched: on => root.view.setReminder(on)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "이 일정 알림 받기"
                textFormat: Text.PlainText
                font: Theme.bodyFont
                color: Theme.ink
            }
        }
        Loader {
            active: root.reminder.on
            visible: active
            sourceComponent: root.reminder.allDay ? dayLead : leadPicker
        }
        Text {
            objectName: "detail-notify-skip"
            visible: root.reminder.skipNote
            width: parent.width
            text: "캘린더 알림이 있어 건너뛰어요. 켜면 둘 다 울려요."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.hintFont
            color: Theme.inkSecondary
        }
        DetailNoticeLine {
            visible: root.reminder.blocked
            width: parent.width
            warning: true
            text: "알림 권한이 꺼져 있어요"
            identifier: "detail-notify-denied"
        }
        Text {
            id: settingsText
            objectName: "detail-notify-settings"
            visible: root.reminder.blocked
            text: "시스템 설정 열기"
            textFormat: Text.PlainText
            font: Theme.hintFont
            color: Theme.inkFill
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.ignored: !visible
            Accessible.onPressAction: root.view.openNotificationSettings()
            DividerLine {
                y: settingsText.baselineOffset
                width: settingsText.implicitWidth
                color: Theme.inkFill
            }
            TextButtonHitArea { onAction: root.view.openNotificationSettings() }
        }
    }

    Component {
        id: dayLead
        Text {
            objectName: "detail-notify-lead"
            text: root.reminder.leadText
            textFormat: Text.PlainText
            font: Theme.bodyFont
            color: Theme.ink
        }
    }
    Component {
        id: leadPicker
        DetailCalendarPopup {
            identifier: "detail-notify-lead"
            label: "알림 시간"
            entries: root.reminder.leads
            selectedID: String(root.reminder.lead)
            onPicked: id => root.view.setReminderLead(Number(id))
        }
    }
}
