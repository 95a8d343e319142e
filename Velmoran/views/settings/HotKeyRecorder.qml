// Stand-in until the settings pages arrive: the hot-key recorder. While it captures, its
// capturing item holds the keyboard; losing it ends the capture.
import QtQuick
import Velmoran.Views

Rectangle {
    id: root

    /// A capture runs.
    property bool recording: false

    signal recordingEnded()

    implicitWidth: 160
    implicitHeight: 28
    radius: 6
    color: Theme.selectionFill

    FocusScope {
        id: capture
        objectName: "hotkey-capture"
        anchors.fill: parent
        activeFocusOnTab: root.recording
        onActiveFocusChanged: if (!activeFocus && root.recording) root.recordingEnded()
    }
}
