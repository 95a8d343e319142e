// The notifications page: reminders on or off, their lead time, title and skipping, the
// card that explains blocked notifications, and the limits of reminders the app delivers.
import QtQuick
import Velmoran.Views

Column {
    id: root

    required property SettingsViewState settings
    readonly property SettingsNotificationsState page: SettingsNotificationsState {
        appState: root.settings.appState
    }

    spacing: 20

    NotificationDeniedCard {
        visible: root.page.blocked
        page: root.page
    }
    SettingsCard {
        SettingsRow {
            title: "일정 알림"
            control: Component {
                SettingsSwitch {
                    objectName: "settings-notify"
                    value: root.page.enabled
                    enabled: !root.page.blocked && !root.page.requesting
                    Accessible.name: "일정 알림"
                    onToggledTo: on => root.page.setEnabled(on)
                }
            }
            detail: Component {
                SettingsFootnote { text: "일정이 시작되기 전에 알려 줘요. 켜면 시스템이 알림 권한을 물어요." }
            }
        }
        Column {
            objectName: "settings-notify-options"
            width: parent.width
            enabled: !root.page.blocked
            opacity: root.page.blocked ? 0.4 : 1

            SettingsDivider {}
            SettingsRow {
                title: "기본 알림 시간"
                control: Component {
                    SettingsLengthPicker {
                        choices: root.page.leadChoices
                        minutes: root.page.leadMinutes
                        label: "기본 알림 시간"
                        identifier: "settings-notify-lead"
                        onChose: minutes => root.page.setLeadMinutes(minutes)
                    }
                }
                detail: Component {
                    SettingsFootnote {
                        objectName: "settings-notify-lead-footnote"
                        text: root.page.leadFootnote
                    }
                }
            }
            SettingsDivider {}
            SettingsRow {
                title: "알림에 제목 보이기"
                control: Component {
                    SettingsSwitch {
                        objectName: "settings-notify-show-title"
                        value: root.page.showTitle
                        Accessible.name: "알림에 제목 보이기"
                        onToggledTo: on => root.page.setShowTitle(on)
                    }
                }
                detail: Component {
                    SettingsFootnote { text: "끄면 알림에 일정 제목이 보이지 않아요." }
                }
            }
            SettingsDivider {}
            SettingsRow {
                title: "캘린더 알림이 있는 일정은 건너뛰기"
                control: Component {
                    SettingsSwitch {
                        objectName: "settings-notify-skip"
                        value: root.page.skipCalendarAlarms
                        Accessible.name: "캘린더 알림이 있는 일정은 건너뛰기"
                        onToggledTo: on => root.page.setSkipCalendarAlarms(on)
                    }
                }
                detail: Component {
                    SettingsFootnote { text: "켜면 일정에 들어 있는 알림은 알려 주지 않아요. 다른 프로그램이 그 알림을 보여 줄 때만 켜세요." }
                }
            }
        }
    }
    Column {
        objectName: "settings-notify-limit"
        x: 4
        width: parent.width - 8
        spacing: 4
        Accessible.role: Accessible.StaticText
        Accessible.name: root.page.limitNote

        SettingsFootnote { text: root.page.limitNote }
        SettingsFootnote { text: "알림을 놓치지 않으려면 '일반'에서 '로그인할 때 열기'를 켜 두세요." }
    }
}
