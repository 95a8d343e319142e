// The frame both search rows share: 42 points tall, the selection's rounded fill and its
// contrast outline, the time column first, one accessibility element with the row's label.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The row's id, in its identifier.
    property string rowID
    property string time
    /// What the row says to assistive technology.
    property string label
    property bool selected: false
    /// The widest time of the list the row is in.
    property real widestTime: 0
    /// The children after the time column.
    default property alias content: body.data

    objectName: "search-row-" + rowID
    implicitHeight: 42
    height: 42
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.selected: selected

    Rectangle {
        anchors.fill: parent
        radius: Theme.popoverRadius
        antialiasing: true
        color: root.selected ? Theme.selectionFill : "transparent"
    }
    IncreasedContrastBorder {
        radius: Theme.popoverRadius
        borderColor: Theme.ink
        borderEnabled: root.selected
    }
    Text {
        id: timeColumn
        objectName: "search-row-time"
        x: 12
        // Every row of the list takes the column of its widest time, so what follows stands
        // in line: a range of two 12-hour times is never cut with space to spare. Past half
        // the row it is cut, never drawn over the row's next children.
        width: SearchViewRules.timeColumnWidth(root.widestTime, root.width)
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        font: Theme.listTimeFont
        color: Theme.inkSecondary
        text: root.time
        Accessible.ignored: true
    }
    Item {
        id: body
        x: timeColumn.x + timeColumn.width + 10
        width: root.width - x - 12
        height: root.height
    }
}
