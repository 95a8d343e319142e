// The weekday names above the month content, one per column in the layout's order; each
// stands 6 points into its column, with the grid's 1-point lines between the columns.
import QtQuick
import Velmoran.Views

Row {
    id: root

    /// The month views' state.
    required property MonthViewState month
    /// The weekday numbers of the columns, left to right (1 Sunday … 7 Saturday).
    property var order: month ? month.weekdayOrder : []

    height: 18
    leftPadding: 1
    rightPadding: 1
    spacing: 1

    Repeater {
        model: root.order
        Item {
            required property int modelData
            required property int index
            readonly property string name: root.month ? MonthRules.weekdayName(modelData) : ""
            readonly property string label: root.month ? MonthRules.weekdayLabel(modelData) : ""

            objectName: "weekday-" + index
            width: (root.width - 2 - 6) / 7
            height: root.height
            Accessible.role: Accessible.StaticText
            Accessible.name: label
            // In the week view the month's row is hidden, and out of the reader's way.
            Accessible.ignored: !visible

            Text {
                x: 6
                width: parent.width - 12
                anchors.verticalCenter: parent.verticalCenter
                text: parent.name
                textFormat: Text.PlainText
                font: Theme.semibold11_5
                color: parent.modelData === 7 ? Theme.saturday
                     : parent.modelData === 1 ? Theme.sunday : Theme.inkSecondary
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
    }
}
