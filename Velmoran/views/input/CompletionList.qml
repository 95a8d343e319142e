// Stand-in until the input views arrive: the hashtag calendar completion list, one row per
// candidate that is not hidden.
import QtQuick
import Velmoran.Views

Column {
    id: root

    /// The completion: candidates (each with `id` and `title`) and `selected`.
    property var completion: null
    property var dotColor: null
    /// Ids of hidden calendars.
    property var hidden: []

    signal pick(int index)

    objectName: "completion-list"

    Repeater {
        model: root.completion && root.completion.candidates ? root.completion.candidates : []
        delegate: Text {
            required property var modelData
            required property int index
            textFormat: Text.PlainText
            font: Theme.bodyFont
            color: Theme.ink
            text: "#" + (modelData.title !== undefined ? modelData.title : "")
            MouseArea {
                anchors.fill: parent
                onClicked: root.pick(parent.index)
            }
        }
    }
}
