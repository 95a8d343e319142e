// The input page: the preview before saving, the offer of events in copied text, and the
// free-time length of a search that names none.
import QtQuick
import Velmoran.Views

Column {
    id: root

    required property SettingsViewState settings

    spacing: 20

    SettingsCard {
        SettingsRow {
            title: "저장 전 미리보기"
            control: Component {
                SettingsSwitch {
                    objectName: "settings-preview"
                    value: root.settings.previewEnabled
                    Accessible.name: "저장 전 미리보기"
                    onToggledTo: on => root.settings.setPreviewEnabled(on)
                }
            }
            detail: Component {
                Column {
                    spacing: 4

                    SettingsFootnote {
                        objectName: "settings-preview-on-footnote"
                        visible: root.settings.previewEnabled
                        text: "입력한 내용을 저장하기 전에 확인해요."
                    }
                    SettingsFootnote {
                        objectName: "settings-preview-off-footnote"
                        visible: !root.settings.previewEnabled
                        text: "잘못 해석해도 바로 저장돼요. 캘린더 앱에서 고칠 수 있어요."
                    }
                    SettingsFootnote {
                        objectName: "settings-preview-off-footnote-2"
                        visible: !root.settings.previewEnabled
                        text: "같은 이름의 캘린더 중에서 골라야 하거나, 제목과 날짜를 모두 읽지 못했을 때는 미리보기가 떠요."
                    }
                }
            }
        }
        SettingsDivider {}
        SettingsRow {
            title: "클립보드 일정 제안"
            control: Component {
                SettingsSwitch {
                    objectName: "settings-clipboard-suggest"
                    value: root.settings.clipboardSuggest
                    Accessible.name: "클립보드 일정 제안"
                    onToggledTo: on => root.settings.setClipboardSuggest(on)
                }
            }
            detail: Component {
                SettingsFootnote {
                    text: "복사한 글에 일정이 있어 보이면 붙여넣기를 제안해요."
                }
            }
        }
    }
    SettingsCard {
        title: "검색"

        SettingsRow {
            title: "빈 시간 길이"
            control: Component {
                SettingsLengthPicker {
                    choices: root.settings.lengthChoices
                    minutes: root.settings.defaultFreeMinutes
                    label: "빈 시간 길이"
                    identifier: "settings-default-free"
                    onChose: minutes => root.settings.setDefaultFreeMinutes(minutes)
                }
            }
            detail: Component {
                SettingsFootnote { text: "길이를 말하지 않고 빈 시간을 물으면 이 길이로 찾아요." }
            }
        }
    }
}
