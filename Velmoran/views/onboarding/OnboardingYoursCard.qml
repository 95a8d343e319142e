// The guide's personal choices: the input's global hot key, opening at login and the
// clipboard suggestion, on the settings window's own controls. Each showing counts the
// clipboard offer as answered.
import QtQuick
import Velmoran.Views

SettingsCard {
    id: root

    required property AppState appState
    readonly property OnboardingCards cards: OnboardingCards { appState: root.appState }
    readonly property SettingsViewState settings: SettingsViewState { appState: root.appState }

    objectName: "onboarding-yours-card"
    width: 420
    Component.onCompleted: cards.markClipboardOfferAnswered()

    SettingsRow {
        title: "어디서나 입력창 열기"
        control: Component {
            HotKeyRecorder {
                appState: root.appState
                target: "input"
                identifier: "onboarding-hotkey-recorder"
            }
        }
        detail: Component {
            HotKeyNotes {
                settings: root.settings
                target: "input"
                compact: true
            }
        }
    }
    SettingsDivider {}
    SettingsRow {
        title: "로그인할 때 열기"
        control: Component {
            LoginItemToggle {
                settings: root.settings
                identifier: "onboarding-login-item"
            }
        }
        detail: Component {
            SettingsFootnote {
                objectName: "onboarding-login-footnote"
                text: root.settings.loginFootnote
            }
        }
    }
    SettingsDivider {}
    SettingsRow {
        title: "클립보드 일정 제안"
        control: Component {
            SettingsSwitch {
                objectName: "onboarding-clipboard-suggest"
                value: root.settings.clipboardSuggest
                Accessible.name: "클립보드 일정 제안"
                onToggledTo: on => root.cards.setClipboardSuggest(on)
            }
        }
        detail: Component {
            SettingsFootnote { text: "복사한 글에 일정이 있어 보이면 붙여넣기를 제안해요." }
        }
    }
}
