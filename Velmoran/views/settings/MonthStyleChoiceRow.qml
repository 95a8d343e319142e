// The month style's picture choice under the row's title, with its footnote.
import QtQuick
import Velmoran.Views

SettingsRow {
    id: root

    required property SettingsViewState settings

    title: "월간 모양"
    detail: Component {
        Column {
            spacing: 6

            PreviewChoiceGroup {
                name: "월간 모양"
                items: root.settings.monthStyleChoices
                selection: root.settings.monthStyle
                identifier: "settings-month-style"
                picture: Component {
                    MonthStylePicture {
                        property string value
                        style: value
                        dark: Theme.dark
                        increasedContrast: Theme.increasedContrast
                    }
                }
                onSelect: value => root.settings.chooseMonthStyle(value)
            }
            SettingsFootnote {
                text: "월간 보기의 모양을 골라요. 점과 목록·농도는 아래에 고른 날의 일정이 보여요. 농도는 일정이 많은 날을 진하게 칠해요."
            }
        }
    }
}
