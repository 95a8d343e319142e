// The quiet button: its label over an optional background, tinted while hovered and more
// while pressed; 40 % when disabled.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property real radius: 6
    /// The background, or undefined for none.
    property var background: undefined
    default property alias label: holder.data
    readonly property alias hovered: area.containsMouse
    readonly property alias pressed: area.pressed

    signal clicked()

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    opacity: ControlRules.opacity(enabled)

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.background !== undefined ? root.background : "transparent"
        Rectangle {
            objectName: "hover-tint"
            anchors.fill: parent
            radius: root.radius
            color: !root.enabled ? "transparent"
                 : area.pressed ? Theme.pressTint
                 : area.containsMouse ? Theme.hoverTint : "transparent"
        }
    }
    Item { id: holder; anchors.fill: parent }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
}
