// The card of one day's events: the heading, the rows (scrolling past the card's height
// limit, the selected row kept in view) and in a month day's list the add row. A click the
// rows do not take stays on the card. The rows' scroll bar shows while they are taller than
// their area, unless the host shows no scroll indicators.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

Item {
    id: root

    /// The open day list.
    required property DayListViewState list
    /// The largest height the card is meant to take.
    property real maxHeight: 0
    /// The host shows no scroll indicators.
    property bool scrollerHidden: false

    objectName: "day-list-card"
    width: 260
    implicitHeight: content.implicitHeight + 12 + 8
    height: implicitHeight
    Accessible.role: Accessible.Grouping
    Accessible.name: list.label
    Accessible.description: "↑↓ 이동, ↩ 자세히, esc 닫기"

    Card {
        anchors.fill: parent
        radius: Theme.cardRadius
    }
    MouseArea {
        // Takes the clicks that miss the rows, and the hover, so nothing behind the card gets
        // them: no help text or hover tint of the grid shows through.
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
    }
    Column {
        id: content
        x: 8
        y: 12
        width: root.width - 16
        spacing: 6

        Text {
            objectName: "day-list-header"
            width: parent.width
            text: root.list.header
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font: Theme.semibold11_5
            color: Theme.inkSecondary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Flickable {
            id: area
            objectName: "day-list-rows"
            width: parent.width
            height: root.list.rowsAreaHeight(root.maxHeight, rows.implicitHeight)
            contentWidth: width
            contentHeight: rows.implicitHeight
            flickableDirection: Flickable.VerticalFlick
            interactive: contentHeight > height
            boundsBehavior: interactive ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
            clip: true
            T.ScrollBar.vertical: ListScrollBar {
                objectName: "day-list-scroller"
                hidden: root.scrollerHidden
            }

            Column {
                id: rows
                width: area.width
                Repeater {
                    model: root.list.rows
                    delegate: DayListRowView {
                        list: root.list
                        width: rows.width
                    }
                }
            }
        }
        DayListAddRow {
            visible: root.list.month
            width: parent.width
            list: root.list
        }
    }
    Connections {
        target: root.list
        function onSelectionChanged() {
            area.contentY = root.list.scrollOffset(area.contentY, area.height)
        }
    }
}
