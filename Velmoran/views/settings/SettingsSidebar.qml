// The list of the visible sections: one row each, 2 apart, under room for the title-bar
// buttons. It takes the keyboard as one element; up and down move the selection without
// wrapping.
import QtQuick
import Velmoran.Views

Rectangle {
    id: root

    required property SettingsViewState settings

    objectName: "settings-sidebar"
    width: 188
    color: Theme.cellOutsideMonth
    activeFocusOnTab: true
    Accessible.role: Accessible.List
    Accessible.name: "설정 구분"
    Keys.onUpPressed: root.settings.moveSection(-1)
    Keys.onDownPressed: root.settings.moveSection(1)

    FocusRing { shown: root.activeFocus; itemRadius: 0; outset: -2 }

    Column {
        x: 10
        y: 44
        width: parent.width - 20
        spacing: 2

        Repeater {
            model: root.settings.sidebar

            SettingsSidebarRow {
                width: parent.width
                onActivated: section => {
                    root.forceActiveFocus(Qt.MouseFocusReason)
                    root.settings.selectSection(section, "click")
                }
            }
        }
    }
}
