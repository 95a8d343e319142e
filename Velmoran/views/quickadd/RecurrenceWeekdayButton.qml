// One weekday circle of the recurrence panel: the weekday's name on a filled circle when the
// rule repeats on it, else on a clear circle with a thin border; a click toggles it.
import QtQuick
import Velmoran.Views

Item {
    id: root

    required property recurrenceWeekday modelData

    signal toggled(int number)

    objectName: "recurrence-weekday-" + modelData.number
    width: 28
    height: 28
    Accessible.role: Accessible.Button
    Accessible.name: modelData.name + "요일"
    Accessible.description: modelData.selected ? "고름" : "고르지 않음"
    Accessible.checkable: true
    Accessible.checked: modelData.selected
    Accessible.selected: modelData.selected
    Accessible.onPressAction: root.toggled(modelData.number)

    Rectangle {
        id: circle
        anchors.centerIn: parent
        width: 26
        height: 26
        radius: 13
        antialiasing: true
        color: root.modelData.selected ? Theme.inkFill : "transparent"
        border.width: root.modelData.selected ? 0 : 1
        border.color: Theme.cardBorder
    }
    Text {
        anchors.centerIn: parent
        text: root.modelData.name
        textFormat: Text.PlainText
        font: root.modelData.selected ? Theme.semibold12_5 : Theme.medium12_5
        color: root.modelData.selected ? Theme.onInk : Theme.ink
    }
    // The circle takes the clicks, not the square's corners.
    MouseArea {
        anchors.fill: circle
        containmentMask: circle
        onClicked: root.toggled(root.modelData.number)
    }
}
