// The settings window's content, 680 × 520: the section list on the left and the selected
// section's page on the right, over the window background, reaching under the title bar.
import QtQuick
import Velmoran.Views

Rectangle {
    id: root

    property AppState appState: null
    readonly property SettingsViewState settings: SettingsViewState { appState: root.appState }

    objectName: "settings-root"
    implicitWidth: 680
    implicitHeight: 520
    color: Theme.windowBackground
    Accessible.role: Accessible.Grouping

    Row {
        width: 680
        height: 520

        SettingsSidebar {
            id: sidebar
            height: parent.height
            settings: root.settings
        }
        SettingsPage {
            width: parent.width - sidebar.width
            height: parent.height
            settings: root.settings
        }
    }
}
