// Stand-in until the input views arrive: the panel's one-line input, which the panel
// focuses when it opens.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The application state.
    property var state: null

    implicitHeight: 38

    KeyTextField {
        objectName: "nl-input"
        anchors.fill: parent
        accessibilityLabel: "입력"
    }
}
