// A one-point line as wide as offered, drawn 3 points below its place in the layout.
import QtQuick

Item {
    property color color
    implicitHeight: 1
    Accessible.ignored: true
    Rectangle {
        y: 3
        width: parent.width
        height: 1
        color: parent.color
    }
}
