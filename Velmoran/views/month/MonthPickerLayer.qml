// The open month picker over the panel content: a catcher that closes it on a click outside
// the card, with the input row left open so that clicks reach the input field, and the card
// hanging 6 points below the title button.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The month views' state.
    required property MonthViewState month
    /// The header title button's frame in the panel's content space.
    property rect anchor
    /// The input row's frame in the panel's content space.
    property rect inputFrame

    anchors.fill: parent

    MouseArea {
        id: catcher
        objectName: "month-picker-catcher"
        anchors.fill: parent
        Accessible.ignored: true
        containmentMask: InputHoleMask {
            size: Qt.size(catcher.width, catcher.height)
            hole: root.inputFrame
        }
        onClicked: root.month.closePicker("outside")
    }
    MonthPickerCard {
        month: root.month
        x: root.anchor.x
        y: root.anchor.y + root.anchor.height + 6
    }
}
