// The appearance's picture choice and its footnote, straight in its card.
import QtQuick
import Velmoran.Views

Item {
    id: root

    required property SettingsViewState settings

    width: parent ? parent.width : implicitWidth
    implicitHeight: column.height + 20

    Column {
        id: column
        x: 14
        y: 10
        width: root.width - 28
        spacing: 8

        PreviewChoiceGroup {
            name: "외관"
            items: root.settings.appearanceChoices
            selection: root.settings.appearance
            identifier: "settings-appearance"
            picture: Component {
                AppearancePicture {
                    property string value
                    mode: value
                    increasedContrast: Theme.increasedContrast
                }
            }
            onSelect: value => root.settings.chooseAppearance(value)
        }
        SettingsFootnote {
            text: "앱 창이 모두 따라요."
        }
    }
}
