// The quiet button: its label over an optional background, tinted while hovered and more
// while pressed; 40 % when disabled. One that takes Tab (`activeFocusOnTab`) shows the focus
// ring while it has the keyboard, and Space or Return press it unless the owner takes them.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property real radius: Theme.controlRadius
    /// The background, or undefined for none.
    property var background: undefined
    default property alias label: holder.data
    readonly property alias hovered: area.containsMouse
    readonly property alias pressed: area.pressed

    signal clicked()

    // After the owner's own key handlers, which accept what they take.
    Keys.onPressed: event => {
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) return;
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                || event.key === Qt.Key_Enter) {
            event.accepted = true;
            root.clicked();
        }
    }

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
    FocusRing {
        shown: root.activeFocus && root.activeFocusOnTab
        itemRadius: root.radius
        outset: 0
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
}
