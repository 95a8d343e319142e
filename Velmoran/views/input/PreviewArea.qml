// Stand-in until the input views arrive: the add preview, the permission box or the search
// answer under an input. It takes the fields the hosting views give it and shows a line.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property var session: null
    property var preview: null
    /// function(calendarID): the calendar's dot colour, or undefined.
    property var dotColor: null
    property real insetTop: 16
    property real insetLeading: 18
    property real insetBottom: 16
    property real insetTrailing: 18
    property real searchListMaxHeight: 330
    property var app: null

    signal openSettings()

    objectName: "preview-area"
    implicitHeight: line.implicitHeight + insetTop + insetBottom

    Text {
        id: line
        x: root.insetLeading
        y: root.insetTop
        width: root.width - root.insetLeading - root.insetTrailing
        textFormat: Text.PlainText
        font: Theme.bodyFont
        color: Theme.ink
        text: root.preview && root.preview.title !== undefined ? root.preview.title : ""
    }
}
