// The keyboard-stop ring over its element: drawn only while the card is driven by keys and
// its stop is the current one. Never takes a click, never read aloud.
import QtQuick
import Velmoran.Views

Rectangle {
    /// The element's stop, as the state names it; "" for no stop.
    property string stop
    /// The card's current stop ("" outside keyboard mode).
    property string currentStop
    property real ringRadius: 4

    objectName: "stop-ring"
    anchors.fill: parent
    visible: stop !== "" && stop === currentStop
    radius: ringRadius
    color: "transparent"
    border.width: 1.5
    border.color: Theme.inkFill
    enabled: false
    Accessible.ignored: true
}
