// The tray page: which icon the tray shows, and whether it also shows the event in progress
// and its title. The title switch is dimmed and inert while the event is not shown.
import QtQuick
import Velmoran.Views

Column {
    id: root

    required property SettingsViewState settings

    spacing: 20

    SettingsCard {
        title: "아이콘"

        SettingsRow {
            title: "트레이 아이콘"
            control: Component {
                Row {
                    spacing: 8

                    Repeater {
                        model: root.settings.menuBarIconChoices

                        MenuBarIconChoice {
                            required property var modelData

                            choice: modelData
                            selected: modelData.value === root.settings.menuBarIcon
                            day: root.settings.todayDay
                            moonNumber: root.settings.moonNumber
                            onClicked: root.settings.chooseMenuBarIcon(modelData.value)
                        }
                    }
                }
            }
            detail: Component {
                SettingsFootnote { text: "트레이에 보이는 아이콘을 골라요." }
            }
        }
    }
    SettingsCard {
        title: "실시간 현황"

        SettingsRow {
            title: "진행 중인 일정 보이기"
            control: Component {
                SettingsSwitch {
                    objectName: "settings-show-current"
                    value: root.settings.showCurrentEvent
                    Accessible.name: "진행 중인 일정 보이기"
                    onToggledTo: on => root.settings.setShowCurrentEvent(on)
                }
            }
        }
        SettingsDivider {}
        SettingsRow {
            objectName: "settings-show-title-row"
            title: "제목 보이기"
            enabled: root.settings.showCurrentEvent
            opacity: root.settings.showCurrentEvent ? 1 : 0.4
            control: Component {
                SettingsSwitch {
                    objectName: "settings-show-title"
                    value: root.settings.showCurrentTitle
                    Accessible.name: "제목 보이기"
                    onToggledTo: on => root.settings.setShowCurrentTitle(on)
                }
            }
            detail: Component {
                SettingsFootnote { text: "화면을 공유할 때 제목이 보일 수 있어요." }
            }
        }
    }
}
