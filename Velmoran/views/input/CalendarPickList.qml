// The pop-up every list of calendars to pick from is drawn in: the card, the "캘린더" heading
// and the rows its user gives, as many as `rowsHeight` shows and the rest by scrolling. Which
// row is highlighted and what each row says belong to the user; the keys to its owner.
import QtQuick
import Velmoran.Views

PopoverBackground {
    id: root

    /// The rows' model and delegate, as a Repeater takes them.
    property alias model: repeater.model
    property Component delegate
    /// Each row's width, inside the card's padding.
    readonly property real rowWidth: column.width
    /// The height the rows get; taller rows scroll. All of them by default.
    property real rowsHeight: rows.implicitHeight
    /// The scrolling rows' object name.
    property alias rowsName: flickable.objectName

    radius: 9
    fill: Theme.card
    implicitWidth: 200
    implicitHeight: column.implicitHeight + 12

    PopupPressCatcher {}
    Column {
        id: column
        x: 6
        y: 6
        width: 188
        spacing: 2

        Text {
            leftPadding: 8
            rightPadding: 8
            topPadding: 4
            bottomPadding: 2
            textFormat: Text.PlainText
            font: Theme.semibold10_5
            color: Theme.inkSecondary
            text: "캘린더"
        }
        Flickable {
            id: flickable
            width: parent.width
            height: root.rowsHeight
            contentHeight: rows.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: rows
                width: parent.width
                spacing: 2
                Repeater {
                    id: repeater
                    delegate: root.delegate
                }
            }
        }
    }
}
