// The frame of a confirmation over the card: 196 points wide, the card's fill, shadow and
// border, a bold heading, the body and the buttons in a column. A click that hits no button
// is taken here and does nothing, so it never reaches the card below.
import QtQuick
import Velmoran.Views

Item {
    id: root

    required property string heading
    required property string body
    property string bodyIdentifier
    default property alias buttons: buttonColumn.data

    implicitWidth: 196
    implicitHeight: column.implicitHeight + 24
    width: implicitWidth
    height: implicitHeight
    Accessible.role: Accessible.Grouping
    Accessible.name: heading

    Card {
        anchors.fill: parent
        radius: Theme.cardRadius
    }
    MouseArea {
        anchors.fill: parent
        Accessible.ignored: true
    }
    Column {
        id: column
        x: 12
        y: 12
        width: root.width - 24
        spacing: 8
        Text {
            width: parent.width
            text: root.heading
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bold13
            color: Theme.ink
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            objectName: root.bodyIdentifier
            width: parent.width
            text: root.body
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: fontInfo.pixelSize * 1.2 + 3
            font: Theme.regular12
            color: Theme.inkSecondary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Column {
            id: buttonColumn
            width: parent.width
            topPadding: 2
            spacing: 6
        }
    }
}
