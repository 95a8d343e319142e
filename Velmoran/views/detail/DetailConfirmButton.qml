// A button of a confirmation, as wide as its column: "primary" filled, "bordered" on the
// card's fill with a border, "destructive" bordered in the destructive colour, "delete"
// filled in it, "quiet" bare.
// `ringed` draws the default-button ring.
import QtQuick
import Velmoran.Views

Item {
    id: root

    required property string text
    property string look: "bordered"
    property bool ringed: false

    signal clicked()

    width: parent ? parent.width : implicitWidth
    implicitHeight: look === "quiet" ? 26 : 30
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: root.clicked()

    PrimaryButton {
        visible: root.look === "primary"
        anchors.fill: parent
        text: root.text
        font: Theme.semibold12_5
        onClicked: root.clicked()
        Accessible.ignored: true
    }
    // The red fill fades a little under the pointer and more while pressed; it takes no tint.
    Item {
        visible: root.look === "delete"
        anchors.fill: parent
        Accessible.ignored: true

        Rectangle {
            objectName: "delete-fill"
            anchors.fill: parent
            radius: Theme.controlRadius
            color: Theme.destructive
            opacity: deleteArea.pressed ? 0.84 : deleteArea.containsMouse ? 0.92 : 1
        }
        Text {
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: root.text
            textFormat: Text.PlainText
            font: Theme.semibold12_5
            color: Theme.onDestructive
        }
        MouseArea {
            id: deleteArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: root.clicked()
        }
    }
    HoverButton {
        visible: root.look !== "primary" && root.look !== "delete"
        anchors.fill: parent
        radius: Theme.controlRadius
        background: root.look === "quiet" ? undefined : Theme.card
        onClicked: root.clicked()
        Accessible.ignored: true
        Text {
            width: root.width
            height: root.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: root.text
            textFormat: Text.PlainText
            font: Theme.medium12_5
            color: root.look === "destructive" ? Theme.destructive
                 : root.look === "quiet" ? Theme.inkSecondary : Theme.ink
        }
        Rectangle {
            visible: root.look === "bordered" || root.look === "destructive"
            anchors.fill: parent
            radius: Theme.controlRadius
            color: "transparent"
            border.width: 1
            border.color: Theme.cardBorder
        }
    }
    // A full 2-point ring just outside the button's edge; it takes no clicks.
    Rectangle {
        objectName: "default-ring"
        visible: root.ringed
        anchors.fill: parent
        anchors.margins: -2
        radius: Theme.controlRadius
        color: "transparent"
        border.width: 2
        border.color: Theme.ink
        Accessible.ignored: true
    }
}
