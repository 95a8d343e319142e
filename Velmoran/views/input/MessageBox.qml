// The frame of the judgement and permission boxes: a bold title, at its trailing end an
// optional button the owner places in `action`, and the explanation under it, never cut.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property string title: ""
    property string message: ""
    /// The button at the title line's end, if any.
    default property alias action: actionSlot.data

    implicitHeight: column.implicitHeight + 28

    Rectangle {
        anchors.fill: parent
        radius: Theme.cardRadius
        antialiasing: true
        color: Theme.cellInMonth
        border.width: 1
        border.color: Theme.hairline
    }
    Column {
        id: column
        x: 14
        y: 14
        width: root.width - 28
        spacing: 6

        Item {
            width: parent.width
            height: Math.max(titleText.implicitHeight, actionSlot.childrenRect.height)
            Text {
                id: titleText
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - actionSlot.childrenRect.width - 8)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.bold13
                color: Theme.ink
                text: root.title
            }
            Item {
                id: actionSlot
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: childrenRect.width
                height: childrenRect.height
            }
        }
        Text {
            objectName: "message-box-text"
            width: parent.width
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: fontMetrics.lineSpacing + 3
            font: Theme.regular12
            color: Theme.inkSecondary
            text: root.message
        }
    }
    FontMetrics { id: fontMetrics; font: Theme.regular12 }
}
