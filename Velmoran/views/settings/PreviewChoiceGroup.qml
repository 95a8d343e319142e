// A row of picture choices. It holds no choice of its own: it shows `selection` and reports
// the user's pick through `select`, also for the item already chosen. The group takes the
// keyboard as one element: left and right move the choice without wrapping, Space picks the
// current one again.
//
//     PreviewChoiceGroup { name: "외관"; items: state.appearanceChoices; selection: state.appearance
//         identifier: "settings-appearance"; picture: Component { AppearancePicture { … } }
//         onSelect: value => state.chooseAppearance(value) }
import QtQuick
import Velmoran.Views

Item {
    id: root

    required property string name
    /// The choices, each a settingsChoice, left to right.
    required property var items
    required property string selection
    required property string identifier
    /// The drawing of one choice; its root has a `value` property the item sets.
    required property Component picture

    signal select(string value)

    function moveSelection(step) {
        const values = root.items.map(item => item.value)
        const target = SettingsViewRules.choiceTarget(values, root.selection, step)
        if (target >= 0)
            root.select(values[target])
    }

    objectName: identifier
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 8
    activeFocusOnTab: true
    Accessible.role: Accessible.Grouping
    Accessible.name: name
    Keys.onLeftPressed: moveSelection(-1)
    Keys.onRightPressed: moveSelection(1)
    Keys.onSpacePressed: event => {
        event.accepted = true
        root.select(root.selection)
    }

    Row {
        id: row
        y: 4
        spacing: 10

        Repeater {
            model: root.items

            PreviewChoiceItem {
                required property var modelData

                choice: modelData
                isSelected: modelData.value === root.selection
                groupFocused: root.activeFocus
                groupIdentifier: root.identifier
                picture: root.picture
                onClicked: root.select(modelData.value)
            }
        }
    }
}
