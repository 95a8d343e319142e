// The dot left of a field whose draft value differs from the saved one.
import QtQuick
import Velmoran.Views

Rectangle {
    property bool changed: false

    objectName: "changed-mark"
    visible: changed
    x: -8
    anchors.verticalCenter: parent.verticalCenter
    width: 4
    height: 4
    radius: 2
    color: Theme.inkSecondary
    Accessible.ignored: true
}
