// The keyboard focus of the month drawn around a day or a row.
import QtQuick
import Velmoran.Views

Rectangle {
    property bool shown: false

    objectName: "month-key-focus-ring"
    anchors.fill: parent
    color: "transparent"
    border.width: 1.5
    border.color: Theme.inkFill
    opacity: shown ? 1 : 0
    visible: shown
    enabled: false
    Accessible.ignored: true
}
