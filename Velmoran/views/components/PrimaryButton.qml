// The filled primary button. A disabled one keeps the resting fill and shows at 40 %.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property string text: ""
    property real radius: Theme.controlRadius
    property alias font: label.font
    readonly property alias hovered: area.containsMouse
    readonly property alias pressed: area.pressed
    /// A ControlKinds.Fill.
    readonly property int fill: ControlRules.primaryFill(enabled, area.pressed, area.containsMouse)

    signal clicked()

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    opacity: ControlRules.opacity(enabled)
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: if (enabled) root.clicked()

    Rectangle {
        objectName: "primary-fill"
        anchors.fill: parent
        radius: root.radius
        antialiasing: true
        color: root.fill === ControlKinds.Fill.Pressed ? Theme.primaryFillPressed
             : root.fill === ControlKinds.Fill.Hover ? Theme.primaryFillHover : Theme.primaryFill
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        color: Theme.primaryLabel
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
}
