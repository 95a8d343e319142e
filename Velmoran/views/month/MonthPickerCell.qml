// One month of the picker's month grid: "3월" with a dot on this month, filled when it is
// the month the panel shows; a click shows that month.
import QtQuick
import Velmoran.Views

HoverButton {
    id: root

    /// The month views' state.
    required property MonthViewState month
    /// The month, 1 to 12.
    property int monthNumber: 1
    readonly property var cell: month && month.picker.shown ? month.picker.cells[monthNumber - 1] : ({})
    readonly property bool current: cell.current === true

    objectName: "month-picker-month-" + monthNumber
    width: 64
    height: 30
    implicitWidth: 64
    implicitHeight: 30
    Accessible.name: cell.label ?? ""
    Accessible.role: Accessible.Button
    Accessible.description: cell.value ?? ""
    Accessible.selected: current
    onClicked: month.pickMonth(monthNumber)

    Rectangle {
        anchors.fill: parent
        radius: Theme.cellRadius
        color: Theme.inkFill
        opacity: root.current ? 1 : 0
    }
    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 3
        spacing: 2
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.monthNumber + "월"
            textFormat: Text.PlainText
            font: root.current ? Theme.semibold12_5 : Theme.medium12_5
            color: root.current ? Theme.onInk : Theme.ink
            Accessible.ignored: true
        }
        Rectangle {
            objectName: "month-picker-dot"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 4
            height: 4
            radius: 2
            color: root.current ? Theme.onInk : Theme.ink
            opacity: root.cell.thisMonth === true ? 1 : 0
        }
    }
    // The keyboard focus ring.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -2
        radius: 8
        color: "transparent"
        border.width: 3
        border.color: Theme.inkFill
        opacity: root.cell.focused === true ? 1 : 0
        enabled: false
    }
}
