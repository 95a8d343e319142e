// The calendar step's picture area: the big symbol before any decision, then the status card
// and, with full access, the default-calendar card. The cards fade with the access, at once
// under reduce motion; this item is also the probe whose window holds the pop-up.
import QtQuick
import Velmoran.Views

Item {
    id: root

    required property OnboardingModel model
    required property AppState appState
    required property bool reduceMotion

    readonly property int fade: reduceMotion ? 0 : Theme.fadeDuration
    readonly property OnboardingCards cards: OnboardingCards {
        model: root.model
        appState: root.appState
        probe: root
    }
    readonly property onboardingCalendarStatus status: cards.status

    objectName: "onboarding-calendar-cards"

    component Fade: NumberAnimation {
        duration: root.fade
        easing.type: Easing.OutQuad
    }

    SystemSymbol {
        objectName: "onboarding-calendar-symbol"
        anchors.centerIn: parent
        name: "calendar"
        size: 56
        color: Theme.inkSecondary
        opacity: root.status.hasLine ? 0 : 1
        Behavior on opacity {
            enabled: root.fade > 0
            Fade {}
        }
    }
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: 420
        spacing: 8

        SettingsCard {
            objectName: "onboarding-status-line"
            opacity: root.status.hasLine ? 1 : 0
            Accessible.role: Accessible.StaticText
            Accessible.name: root.status.line
            Accessible.ignored: !root.status.hasLine
            Behavior on opacity {
                enabled: root.fade > 0
                Fade {}
            }

            Item {
                width: parent.width
                height: Math.max(40, line.height + 16)

                SystemSymbol {
                    id: mark
                    objectName: "onboarding-status-symbol"
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    name: root.status.symbol
                    size: 14
                    color: Theme.ink
                }
                Text {
                    id: line
                    objectName: "onboarding-status-text"
                    x: mark.x + mark.width + 8
                    width: parent.width - x - 14
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.status.line
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: Theme.ink
                    Accessible.ignored: true
                }
            }
        }
        SettingsCard {
            objectName: "onboarding-default-calendar-card"
            opacity: root.status.showsDefaultCalendar ? 1 : 0
            enabled: root.status.showsDefaultCalendar
            Accessible.ignored: !root.status.showsDefaultCalendar
            Behavior on opacity {
                enabled: root.fade > 0
                Fade {}
            }

            SettingsRow {
                title: "기본 캘린더"
                control: Component {
                    DefaultCalendarPicker {
                        appState: root.appState
                        identifier: "onboarding-default-calendar"
                    }
                }
                detail: Component {
                    SettingsFootnote { text: "캘린더를 말하지 않으면 여기에 저장해요." }
                }
            }
        }
    }
}
