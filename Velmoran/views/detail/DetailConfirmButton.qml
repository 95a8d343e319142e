// A button of a confirmation, as wide as its column: Primary filled, Bordered on the card's
// fill with a border, Destructive bordered in the destructive colour, Delete filled in it,
// Quiet bare.
// `ringed` draws the default-button ring.
import QtQuick
import Velmoran.Views

Item {
    id: root

    enum Look { Primary, Bordered, Destructive, Delete, Quiet }

    required property string text
    /// A DetailConfirmButton.Look.
    property int look: DetailConfirmButton.Look.Bordered
    readonly property bool quiet: look === DetailConfirmButton.Look.Quiet
    property bool ringed: false

    signal clicked()

    width: parent ? parent.width : implicitWidth
    implicitHeight: quiet ? 26 : 30
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: root.clicked()

    PrimaryButton {
        visible: root.look === DetailConfirmButton.Look.Primary
        anchors.fill: parent
        text: root.text
        font: Theme.semibold12_5
        onClicked: root.clicked()
        Accessible.ignored: true
    }
    // The red fill fades a little under the pointer and more while pressed; it takes no tint.
    Item {
        visible: root.look === DetailConfirmButton.Look.Delete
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
        visible: root.look !== DetailConfirmButton.Look.Primary && root.look !== DetailConfirmButton.Look.Delete
        anchors.fill: parent
        radius: Theme.controlRadius
        background: root.quiet ? undefined : Theme.card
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
            color: root.look === DetailConfirmButton.Look.Destructive ? Theme.destructive
                 : root.quiet ? Theme.inkSecondary : Theme.ink
        }
        Rectangle {
            visible: root.look === DetailConfirmButton.Look.Bordered || root.look === DetailConfirmButton.Look.Destructive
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
