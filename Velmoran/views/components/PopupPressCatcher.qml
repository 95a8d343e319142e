// A pop-up keeps every press and release that lands on it: nothing under it (the grid, the
// card it hangs from) sees them. It lies under the pop-up's own content, whose controls and
// gestures still get their clicks first, and fills the pop-up's surface.
import QtQuick

MouseArea {
    anchors.fill: parent
    acceptedButtons: Qt.AllButtons
    Accessible.ignored: true
}
