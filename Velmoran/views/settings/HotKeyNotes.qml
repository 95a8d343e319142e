// The explanation under a hot-key recorder: the warning of a refused recording, or what the
// key does.
import QtQuick
import Velmoran.Views

Column {
    id: root

    required property SettingsViewState settings
    /// "input" or "app".
    required property string target
    /// The guide's short form: no overlap hint.
    property bool compact: false
    readonly property HotKeyNotesState notes: HotKeyNotesState {
        appState: root.settings.appState
        target: root.target
        compact: root.compact
    }

    width: parent ? parent.width : implicitWidth
    spacing: 4

    SettingsNoticeLine {
        objectName: "hotkey-notes-" + root.target + "-notice"
        visible: root.notes.notice.length > 0
        width: Math.min(implicitWidth, root.width)
        settings: root.settings
        text: root.notes.notice
    }
    Repeater {
        model: root.notes.notice.length > 0 ? [] : root.notes.footnotes
        SettingsFootnote {
            required property string modelData
            required property int index
            objectName: "hotkey-notes-" + root.target + "-footnote-" + index
            text: modelData
        }
    }
}
