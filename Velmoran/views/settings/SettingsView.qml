// Stand-in until the settings pages arrive: the settings window's root view, laid out at
// 680 × 520, holding the hot-key recorder.
import QtQuick
import Velmoran.Views

Rectangle {
    id: root

    property AppState appState: null

    objectName: "settings-view"
    implicitWidth: 680
    implicitHeight: 520
    color: Theme.windowBackground

    HotKeyRecorder {
        x: 24
        y: 24
    }
}
