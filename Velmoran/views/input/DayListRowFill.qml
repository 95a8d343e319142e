// The day-list rows' selection: a rounded fill behind the selected row.
import QtQuick
import Velmoran.Views

Rectangle {
    property bool selected: false

    anchors.fill: parent
    radius: Theme.controlRadius
    antialiasing: true
    color: selected ? Theme.selectionFill : "transparent"
}
