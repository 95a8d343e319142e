// A small on/off switch that shows a model value and hands every toggle to `toggledTo`; it
// never keeps a value of its own.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

T.Switch {
    id: root

    /// The model value shown.
    required property bool value

    signal toggledTo(bool on)

    checked: value
    implicitWidth: 32
    implicitHeight: 18
    padding: 0
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: value
    // The model decides: the switch shows its value again whatever the toggle did.
    onToggled: {
        const on = checked
        checked = Qt.binding(() => root.value)
        toggledTo(on)
    }

    indicator: Rectangle {
        width: 32
        height: 18
        radius: 9
        color: root.value ? Theme.inkFill : Theme.segmentTrack
        border.width: root.visualFocus ? 2 : 1
        border.color: root.visualFocus ? Theme.inkFill : Theme.cardBorder

        Rectangle {
            x: root.value ? parent.width - width - 2 : 2
            y: 2
            width: 14
            height: 14
            radius: 7
            // Raised like a segment's thumb: the card's own colour would hide it on a dark card.
            color: root.value ? Theme.onInk : Theme.segmentThumb
            border.width: 1
            border.color: Theme.cardBorder
        }
    }
    contentItem: Item {}
    // Beside the track, whose only child is the knob.
    background: Item {
        FocusRing { shown: root.visualFocus; itemRadius: 9 }
    }
}
