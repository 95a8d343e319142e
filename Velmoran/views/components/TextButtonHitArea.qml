// An invisible tap target over a small text that acts as a button: as wide as the text, at
// least 24 points tall and centred on it, so that it reaches equally above and below a short
// line. Placed inside the text, it leaves the layout alone; the text keeps its own
// accessibility.
import QtQuick
import Velmoran.Views

MouseArea {
    id: root

    /// The measured height of the text the target sits on.
    readonly property real natural: parent ? parent.height : 0

    /// What a tap runs.
    signal action()

    objectName: "text-button-hit-area"
    anchors.centerIn: parent
    width: parent ? parent.width : 0
    height: Math.max(natural, 24)
    Accessible.ignored: true
    onClicked: root.action()
}
