// A small segmented picker of the recurrence panel: the options side by side on a track, the
// selected one raised; a click reports the segment's value. Its own label is not shown.
import QtQuick
import Velmoran.Views

Rectangle {
    id: root

    /// The segments, each a recurrenceOption.
    property var options: []
    property string selected
    property string identifier
    property string label

    signal picked(string value)

    objectName: identifier
    implicitWidth: segments.implicitWidth + 4
    implicitHeight: segments.implicitHeight + 4
    radius: Theme.controlRadius
    color: Theme.segmentTrack
    Accessible.role: Accessible.PageTabList
    Accessible.name: label

    Row {
        id: segments
        x: 2
        y: 2

        Repeater {
            model: root.options
            HoverButton {
                id: segment

                required property var modelData
                readonly property bool chosen: root.selected === modelData.value

                objectName: root.identifier + "-" + modelData.value
                width: text.implicitWidth + 20
                height: 20
                radius: Theme.segmentRadius
                onClicked: root.picked(modelData.value)
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.text
                Accessible.selected: chosen
                Accessible.onPressAction: root.picked(modelData.value)

                Rectangle {
                    visible: segment.chosen
                    anchors.fill: parent
                    radius: Theme.segmentRadius
                    color: Theme.segmentThumb
                }
                Text {
                    id: text
                    anchors.centerIn: parent
                    text: segment.modelData.text
                    textFormat: Text.PlainText
                    font: segment.chosen ? Theme.semibold12 : Theme.medium12
                    color: Theme.ink
                }
            }
        }
    }
}
