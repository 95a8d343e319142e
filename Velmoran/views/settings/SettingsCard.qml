// A titled card of settings rows: the optional title over a rounded body on the field
// background with a hairline edge. The rows go into the body's column.
import QtQuick
import Velmoran.Views

Column {
    id: root

    /// The card's title; none when empty.
    property string title
    default property alias content: body.data

    width: parent ? parent.width : implicitWidth
    spacing: 6

    Text {
        visible: root.title.length > 0
        text: root.title
        textFormat: Text.PlainText
        font: Theme.semibold11_5
        color: Theme.inkSecondary
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Box {
        width: root.width
        height: body.height
        radius: Theme.cardRadius

        Column {
            id: body
            width: parent.width
        }
    }
}
