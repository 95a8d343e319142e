// The keyboard focus ring: the desktop's highlight stroked around the item it fills, `outset`
// outside its edge, shown while `shown` holds (a control's `visualFocus`, which Tab sets and a
// click does not). It takes no clicks and says nothing to assistive technology.
import QtQuick

Rectangle {
    id: root

    property bool shown: false
    /// The corner radius of the item it rings.
    property real itemRadius: 6
    /// How far outside the item's edge the ring lies.
    property real outset: 3

    objectName: "focus-ring"
    anchors.fill: parent
    anchors.margins: -outset
    radius: itemRadius + outset
    antialiasing: true
    color: "transparent"
    border.width: 2
    border.color: palette.highlight
    visible: shown
    enabled: false
    Accessible.ignored: true
}
