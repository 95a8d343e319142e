// A text link of a notice banner, underlined 3 points below its baseline.
import QtQuick
import Velmoran.Views

HoverButton {
    id: root

    /// The link's text, also its accessibility label.
    property string text

    width: label.implicitWidth + 16
    height: 24
    radius: Theme.controlRadius
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: clicked()

    Text {
        id: label

        x: 8
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        font: Theme.medium12
        color: Theme.inkFill
        Accessible.ignored: true
    }
    DividerLine {
        x: label.x
        y: label.y + label.baselineOffset
        width: label.width
        color: Theme.inkFill
    }
}
