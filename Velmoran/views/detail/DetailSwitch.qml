// A small switch that shows `on` and reports a flip without keeping it: what it shows stays the
// owner's, which changes `on` when the flip is taken.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

T.Switch {
    id: root

    required property bool on

    signal switched(bool on)

    implicitWidth: 26
    implicitHeight: 15
    checked: on
    opacity: ControlRules.opacity(enabled)
    onToggled: {
        const wanted = checked
        checked = Qt.binding(() => root.on)
        root.switched(wanted)
    }
    indicator: Rectangle {
        implicitWidth: 26
        implicitHeight: 15
        radius: height / 2
        color: root.checked ? Theme.primaryFill : Theme.segmentTrack
        border.width: 1
        border.color: Theme.cardBorder
        Rectangle {
            x: root.checked ? parent.width - width - 2 : 2
            anchors.verticalCenter: parent.verticalCenter
            width: 11
            height: 11
            radius: 5.5
            color: Theme.card
        }
    }
}
