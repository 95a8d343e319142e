// The outline a control draws around itself when more contrast is wanted. It lies over the
// control, filling it (switching contrast never moves layout), and takes no input.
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
    // Out of the scene graph while it draws nothing: each frame walks every item in it.
    visible: opacity > 0
    enabled: false
    Accessible.ignored: true
}
