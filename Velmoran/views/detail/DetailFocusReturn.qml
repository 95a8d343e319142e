// Gives the screen reader's focus back to the host block when its event's detail card is closed
// by the user (Escape, a click outside, the close button). Keyboard focus stays where the
// panel puts it.
import QtQuick
import Velmoran.Views

DetailMark {
    anchors.fill: parent
    returnsFocus: true
    Accessible.ignored: true
}
