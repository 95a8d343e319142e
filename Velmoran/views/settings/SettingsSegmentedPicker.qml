// A segmented picker of a few choices on a track, the selected one raised. It shows the
// model's selection and hands every choice to `select`; the model decides.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

Rectangle {
    id: root

    /// The segments, each { value, text }, in order.
    required property var choices
    required property string selection
    required property string label
    required property string identifier

    signal select(string value)

    objectName: identifier
    implicitWidth: segments.implicitWidth + 4
    implicitHeight: segments.implicitHeight + 4
    radius: Theme.segmentTrackRadius
    color: Theme.segmentTrack
    Accessible.role: Accessible.Grouping
    Accessible.name: label

    Row {
        id: segments
        x: 2
        y: 2

        Repeater {
            model: root.choices

            T.AbstractButton {
                id: segment

                required property var modelData
                readonly property bool selected: root.selection === modelData.value

                objectName: root.identifier + "-" + modelData.value
                implicitWidth: caption.implicitWidth + 24
                implicitHeight: 22
                focusPolicy: Qt.TabFocus
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.text
                Accessible.checkable: true
                Accessible.checked: selected
                onClicked: root.select(modelData.value)

                background: Rectangle {
                    radius: Theme.segmentRadius
                    color: segment.selected ? Theme.segmentThumb : "transparent"
                    border.width: segment.visualFocus ? 2 : 0
                    border.color: Theme.inkFill
                    FocusRing { shown: segment.visualFocus; itemRadius: parent.radius }
                }
                contentItem: Text {
                    id: caption
                    text: segment.modelData.text
                    textFormat: Text.PlainText
                    font: segment.selected ? Theme.medium12 : Theme.regular12
                    color: segment.selected ? Theme.ink : Theme.inkSecondary
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
}
