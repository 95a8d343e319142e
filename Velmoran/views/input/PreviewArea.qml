// Stand-in until the input views arrive: the add preview, the permission box or the search
// answer under an input. It takes the fields the hosting views give it and shows an add's
// rows as one line of text.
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
    property AppState appState: null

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
        wrapMode: Text.Wrap
        // An add's read rows on one line; the typed-in placeholders are left out.
        text: root.preview && root.preview.rows
              ? root.preview.rows.filter(row => !row.placeholder && row.value.length > 0)
                                 .map(row => row.value).join(" · ")
              : ""
    }
}
