// One event a search found: its time, its calendar's mark, its title with the period after
// it (the title is shortened first), its calendar's name and the open symbol.
import QtQuick
import Velmoran.Views

SearchRowFrame {
    id: root

    property string title
    /// The days of a multi-day all-day event; empty without.
    property string period
    property string calendarName
    property string calendarID
    /// The calendar's colour, or undefined.
    property var dotColor: undefined

    CalendarMark {
        id: mark
        anchors.verticalCenter: parent.verticalCenter
        calendarID: root.calendarID
        color: root.dotColor
        size: 9
    }
    Text {
        id: titleText
        objectName: "search-row-title"
        x: mark.width + 8
        width: Math.min(implicitWidth, trailing.x - 8 - x - (periodText.visible ? periodText.width + 8 : 0))
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        font: Theme.rowTitle
        color: Theme.ink
        text: root.title
        Accessible.ignored: true
    }
    Text {
        id: periodText
        objectName: "search-row-period"
        visible: root.period !== ""
        x: titleText.x + titleText.width + 8
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        maximumLineCount: 1
        font: Theme.hintFont
        color: Theme.inkSecondary
        text: root.period
        Accessible.ignored: true
    }
    Row {
        id: trailing
        x: parent.width - width
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        Text {
            objectName: "search-row-calendar"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            maximumLineCount: 1
            font: Theme.regular12
            color: Theme.inkSecondary
            text: root.calendarName
            Accessible.ignored: true
        }
        Item {
            width: 18
            height: 18
            SystemSymbol {
                anchors.centerIn: parent
                name: "arrow.up.right"
                size: 13
            }
        }
    }
}
