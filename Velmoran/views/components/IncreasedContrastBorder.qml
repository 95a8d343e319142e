// The outline a control draws around itself when more contrast is wanted. It lies over the
// control, always in the tree (switching contrast never moves layout), and takes no input.
import QtQuick
import Velmoran.Views

Rectangle {
    /// The outline's colour.
    property color borderColor: Theme.ink
    /// When false the outline never shows.
    property bool borderEnabled: true

    anchors.fill: parent
    color: "transparent"
    border.width: 1
    border.color: borderColor
    antialiasing: true
    opacity: AccessibilityEnvironment.borderOpacity(borderEnabled,
                                                   AccessibilityEnvironment.increasedContrast)
    enabled: false
    Accessible.ignored: true
}
