// The window-pin toggle of the footer: a pin, filled and lit while the panel is pinned.
import QtQuick
import Velmoran.Views

HoverButton {
    id: root

    property bool isOn: false

    signal toggle()

    objectName: "pin-button"
    activeFocusOnTab: true
    width: 28
    height: 28
    radius: Theme.controlRadius
    onClicked: root.toggle()
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: isOn
    Accessible.selected: isOn
    Accessible.name: isOn ? "창 고정, 켬" : "창 고정, 끔"
    Accessible.onPressAction: root.toggle()

    Rectangle {
        anchors.fill: parent
        radius: Theme.controlRadius
        color: Theme.selectionFill
        opacity: root.isOn ? 1 : 0
    }
    SystemSymbol {
        anchors.centerIn: parent
        name: root.isOn ? "pin.fill" : "pin"
        size: 14
        color: root.isOn ? Theme.inkFill : Theme.inkSecondary
    }
    HelpTip { text: root.isOn ? "고정 해제" : "창 고정" }
}
