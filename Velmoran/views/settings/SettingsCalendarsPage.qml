// The calendars page: how the views follow the system, the month style and conveniences, the
// default calendar and length, and which calendars are shown.
import QtQuick
import Velmoran.Views

Column {
    id: root

    required property SettingsViewState settings
    readonly property SettingsCalendarsState page: SettingsCalendarsState {
        appState: root.settings.appState
        dark: Theme.dark
    }
    readonly property bool fullAccess: page.access === SettingsCalendarsState.Access.Full

    // The notice under the button of `desktopPage` when that is what found nothing to open.
    function noticeFor(desktopPage: string): string {
        return page.unopenedPage === desktopPage ? page.unopenedNotice : ""
    }

    spacing: 20

    SettingsCard {
        title: "외관"

        SettingsRow {
            objectName: "settings-week-start-row"
            title: "주의 시작"
            control: weekStartControl
            notice: root.noticeFor("languageAndRegion")
            detail: Component {
                SettingsFootnote {
                    text: "주의 시작은 시스템 설정을 따라요. 월간·주간 보기와 \"이번 주\", \"다음 주\"가 함께 바뀌어요."
                }
            }
        }
        SettingsDivider {}
        SettingsRow {
            objectName: "settings-time-style-row"
            title: "시간 표기"
            control: timeControl
            notice: root.noticeFor("dateAndTime")
            detail: Component {
                SettingsFootnote {
                    objectName: "settings-time-footnote"
                    text: root.page.timeFootnote
                }
            }
        }
        SettingsDivider {}
        MonthStyleChoiceRow {
            settings: root.settings
        }
    }
    SettingsCard {
        title: "편의"

        SettingsRow {
            title: "월간 스크롤 방향"
            control: Component {
                SettingsSegmentedPicker {
                    choices: [{ value: "system", text: "시스템 따르기" },
                              { value: "reversed", text: "반대로" }]
                    selection: root.page.scrollReversed ? "reversed" : "system"
                    label: "월간 스크롤 방향"
                    identifier: "settings-scroll-direction"
                    onSelect: value => root.page.setScrollReversed(value === "reversed")
                }
            }
            detail: Component {
                SettingsFootnote {
                    text: "월간 칸 영역의 휠·트랙패드 스크롤에만 적용해요. 단축키와 버튼은 그대로예요."
                }
            }
        }
        SettingsDivider {}
        SettingsRow {
            title: "월간 키 이동"
            control: Component {
                SettingsSegmentedPicker {
                    choices: [{ value: "arrows", text: "방향키" }, { value: "vim", text: "vim" }]
                    selection: root.page.monthKeyMode
                    label: "월간 키 이동"
                    identifier: "settings-month-key-mode"
                    onSelect: value => root.page.chooseMonthKeyMode(value)
                }
            }
            detail: Component {
                SettingsFootnote {
                    text: "월간 보기에서 날짜를 옮기는 키를 골라요. vim은 h j k l로 옮겨요."
                }
            }
        }
    }
    SettingsCard {
        title: "캘린더"

        SettingsRow {
            title: "기본 캘린더"
            control: Component {
                DefaultCalendarPicker {
                    appState: root.settings.appState
                    identifier: "settings-default-calendar"
                }
            }
            detail: Component {
                Column {
                    spacing: 6

                    SettingsFootnote { text: "캘린더를 말하지 않으면 여기에 저장해요." }
                    SettingsNoticeLine {
                        objectName: "settings-default-calendar-missing"
                        visible: root.page.defaultCalendarMissing
                        settings: root.settings
                        text: "고른 캘린더가 없어져 시스템 캘린더 기본값을 써요."
                    }
                }
            }
        }
        SettingsDivider {}
        SettingsRow {
            title: "일정 기본 길이"
            control: Component {
                SettingsLengthPicker {
                    choices: root.settings.lengthChoices
                    minutes: root.page.defaultDuration
                    label: "일정 기본 길이"
                    identifier: "settings-default-duration"
                    onChose: minutes => root.page.setDefaultDuration(minutes)
                }
            }
            detail: Component {
                SettingsFootnote { text: "끝을 정하지 않은 일정은 이 길이로 만들어요." }
            }
        }
        SettingsDivider {}
        Text {
            leftPadding: 14
            rightPadding: 14
            topPadding: 10
            text: "보일 캘린더"
            textFormat: Text.PlainText
            font: Theme.bodyFont
            color: Theme.ink
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        SettingsRow {
            objectName: "settings-calendar-access"
            visible: !root.fullAccess
            title: "캘린더에 접근할 수 없어요."
            control: root.page.access === SettingsCalendarsState.Access.Blocked ? privacyButton : null
            notice: root.noticeFor("calendarPrivacy")
        }
        SettingsRow {
            objectName: "settings-calendars-empty"
            visible: root.fullAccess && !root.page.hasCalendars
            title: "캘린더가 없어요."
        }
        Column {
            objectName: "settings-calendar-list"
            visible: root.fullAccess && root.page.hasCalendars
            x: 14
            width: parent.width - 28
            topPadding: 10
            bottomPadding: 10
            spacing: 2

            Repeater {
                model: root.page.calendars

                SettingsCalendarRow {
                    onToggledTo: (id, on) => root.page.setCalendarVisible(id, on)
                }
            }
            Item {
                width: parent.width
                height: 6
            }
            SettingsNoticeLine {
                objectName: "settings-calendars-all-off"
                visible: root.page.allHidden
                settings: root.settings
                text: "모든 캘린더를 끄면 보기와 검색에 일정이 하나도 나오지 않아요."
            }
            SettingsFootnote {
                objectName: "settings-calendars-footnote"
                visible: !root.page.allHidden
                text: "끈 캘린더는 월간·주간 보기와 검색에서 빠져요. 빈 시간을 찾을 때는 그대로 들어가요."
            }
        }
    }

    Component {
        id: weekStartControl
        SystemValue {
            objectName: "settings-week-start"
            value: root.page.weekStart
            onOpen: root.page.openLanguageAndRegion()
        }
    }
    Component {
        id: timeControl
        SystemValue {
            objectName: "settings-time-style"
            value: root.page.timeStyle
            onOpen: root.page.openDateAndTime()
        }
    }
    Component {
        id: privacyButton
        SettingsButton {
            objectName: "settings-calendar-access-open"
            text: "시스템 설정 열기"
            onClicked: root.page.openCalendarPrivacy()
        }
    }

    // A value the system decides, with a button into the desktop's settings.
    component SystemValue: Row {
        id: systemValue
        required property string value
        signal open()
        spacing: 8

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: systemValue.value
            textFormat: Text.PlainText
            font: Theme.bodyFont
            color: Theme.inkSecondary
        }
        SettingsButton {
            objectName: systemValue.objectName + "-open"
            anchors.verticalCenter: parent.verticalCenter
            text: "시스템 설정 열기"
            onClicked: systemValue.open()
        }
    }
}
