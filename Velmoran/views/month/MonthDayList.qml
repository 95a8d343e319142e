// The focused day's events under the mini calendar: a header with the date and the count,
// then one row per event, or "일정 없음".
import QtQuick
import Velmoran.Views

Column {
    id: root

    /// The month views' state.
    required property MonthViewState month
    /// The listed day: the day the list styles show.
    readonly property var list: month ? month.dayList : null
    readonly property var events: list ? list.events : []
    readonly property bool isToday: list ? list.isToday : false
    readonly property string headerText: list ? list.header : ""

    objectName: "month-day-list"
    spacing: 0
    Accessible.role: Accessible.List

    Item {
        id: header
        objectName: "month-day-list-header"
        width: root.width
        height: 24
        Accessible.role: Accessible.Heading
        Accessible.name: root.headerText + (root.isToday ? " · 오늘" : "")
                         + (root.events.length >= 1 ? " 일정 " + root.events.length + "개" : "")

        Row {
            x: 6
            anchors.verticalCenter: parent.verticalCenter
            Text {
                text: root.headerText
                textFormat: Text.PlainText
                font: Theme.medium12
                color: Theme.ink
                Accessible.ignored: true
            }
            Text {
                visible: root.isToday
                text: " · 오늘"
                textFormat: Text.PlainText
                font: Theme.medium12
                color: Theme.inkSecondary
                Accessible.ignored: true
            }
        }
        Text {
            objectName: "month-day-list-count"
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            visible: root.events.length >= 1
            text: "일정 " + root.events.length + "개"
            textFormat: Text.PlainText
            font: Theme.regular12
            color: Theme.inkSecondary
            Accessible.ignored: true
        }
    }

    // A new day starts a new list at the top.
    Loader {
        width: root.width
        height: Math.max(0, root.height - header.height)
        sourceComponent: listComponent
        property string shownKey: root.list ? root.list.key : ""
        onShownKeyChanged: {
            sourceComponent = undefined
            sourceComponent = listComponent
        }
    }

    Component {
        id: listComponent
        Flickable {
            clip: true
            contentWidth: width
            contentHeight: rows.height
            boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds
                                                   : Flickable.StopAtBounds
            Column {
                id: rows
                width: parent.width

                Text {
                    objectName: "month-day-list-empty"
                    visible: root.events.length === 0
                    x: 6
                    width: rows.width - 12
                    height: 28
                    verticalAlignment: Text.AlignVCenter
                    text: "일정 없음"
                    textFormat: Text.PlainText
                    font: Theme.regular12
                    color: Theme.inkSecondary
                }
                // By position, so that a reload keeps the rows it still has.
                Repeater {
                    model: root.events.length
                    MonthDayListRow {
                        required property int index

                        month: root.month
                        event: root.events[index]
                        dayKey: root.list.key
                        rowIndex: index
                        width: rows.width
                    }
                }
            }
        }
    }
}
