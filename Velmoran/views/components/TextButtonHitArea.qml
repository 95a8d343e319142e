// An invisible tap target over a small text button: as wide as the text, at least 24
// points tall, centred on it. Hidden from assistive technology; the text keeps its own.
import QtQuick
import Velmoran.Views

MouseArea {
    objectName: "text-button-hit-area"
    anchors.centerIn: parent
    width: parent.width
    height: ControlRules.targetHeight(parent.height)
    Accessible.ignored: true
}
