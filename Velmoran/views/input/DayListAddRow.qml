// The month day list's closing row: "+ 일정 추가" starts a new event on the listed day.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The open day list.
    required property DayListViewState list
    readonly property int index: list.count
    readonly property bool selected: list.selection === index

    objectName: "day-list-add-row"
    height: 28
    Accessible.role: Accessible.Button
    Accessible.name: "일정 추가"
    Accessible.selected: selected
    Accessible.onPressAction: list.choose(index)

    DayListRowFill { selected: root.selected }
    Text {
        x: 6
        width: root.width - 12
        anchors.verticalCenter: parent.verticalCenter
        text: "+ 일정 추가"
        textFormat: Text.PlainText
        font: Theme.bodyFont
        color: Theme.inkSecondary
        Accessible.ignored: true
    }
    DayListRowInput {
        list: root.list
        index: root.index
    }
}
