// The shortcuts page: a card per group of the shortcut list, the two global keys' recorders
// first; every other row shows its keys.
import QtQuick
import Velmoran.Views

Column {
    id: root

    required property SettingsViewState settings

    spacing: 20

    Repeater {
        model: root.settings.shortcuts

        SettingsCard {
            id: card

            required property string cardTitle
            required property var rows
            required property int index

            objectName: "shortcut-card-" + index
            title: cardTitle

            Repeater {
                model: card.rows

                Column {
                    id: line

                    required property var modelData
                    required property int index
                    readonly property bool recorder: modelData.recorderTarget.length > 0

                    width: parent.width

                    SettingsDivider { visible: line.index > 0 }
                    Loader {
                        width: parent.width
                        sourceComponent: line.recorder ? recorderRow : keyRow
                    }

                    Component {
                        id: keyRow
                        ShortcutKeyRow { shortcut: line.modelData }
                    }
                    Component {
                        id: recorderRow
                        SettingsRow {
                            title: line.modelData.title
                            control: Component {
                                HotKeyRecorder {
                                    appState: root.settings.appState
                                    target: line.modelData.recorderTarget
                                    identifier: line.modelData.identifier
                                }
                            }
                            detail: Component {
                                HotKeyNotes {
                                    settings: root.settings
                                    target: line.modelData.recorderTarget
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
