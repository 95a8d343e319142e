// The card's ordinary bordered button: its text on the card's fill with the quiet tints, a
// 1-point border, and the keyboard-stop ring of its stop.
import QtQuick
import Velmoran.Views

HoverButton {
    id: root

    property string text
    property color textColor: Theme.ink
    property string stop
    property string currentStop
    readonly property real implicitLabelWidth: label.implicitWidth

    radius: Theme.controlRadius
    background: Theme.card
    implicitWidth: label.implicitWidth + 20
    implicitHeight: 24
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.ignored: !visible
    Accessible.onPressAction: if (enabled) clicked()

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font: Theme.medium12_5
        color: root.textColor
    }
    Rectangle {
        anchors.fill: parent
        radius: Theme.controlRadius
        color: "transparent"
        border.width: 1
        border.color: Theme.cardBorder
        Accessible.ignored: true
    }
    DetailStopRing {
        stop: root.stop
        currentStop: root.currentStop
        ringRadius: 6
    }
}
