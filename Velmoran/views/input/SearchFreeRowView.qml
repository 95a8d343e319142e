// One free slot a search found: its time, a ring, "빈 시간" with the slot's length, and the add
// symbol.
import QtQuick
import Velmoran.Views

SearchRowFrame {
    id: root

    property string length

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Rectangle {
            objectName: "search-row-ring"
            anchors.verticalCenter: parent.verticalCenter
            width: 9
            height: 9
            radius: 4.5
            color: "transparent"
            border.width: 1.2
            border.color: Theme.inkSecondary
            antialiasing: true
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            font: Theme.rowTitle
            color: Theme.ink
            text: "빈 시간"
            Accessible.ignored: true
        }
        Text {
            objectName: "search-row-length"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            font: Theme.hintFont
            color: Theme.inkSecondary
            text: root.length
            Accessible.ignored: true
        }
    }
    Item {
        x: parent.width - width
        width: 18
        height: 18
        anchors.verticalCenter: parent.verticalCenter
        SystemSymbol {
            anchors.centerIn: parent
            name: "plus.circle"
            size: 13
        }
    }
}
