// An answer of a ConfirmCard other than its main one: the caption on a quiet button 26 high, or
// `bordered`, on the card's fill inside a 1-point edge and as high as the main answer.
import QtQuick
import Velmoran.Views

HoverButton {
    id: root

    property string caption
    property bool bordered: false
    property color captionColor: Theme.inkSecondary

    height: bordered ? 30 : 26
    radius: Theme.controlRadius
    background: bordered ? Theme.card : undefined
    Accessible.role: Accessible.Button
    Accessible.name: caption
    Accessible.onPressAction: if (enabled) root.clicked()

    Text {
        width: root.width
        height: root.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: root.caption
        textFormat: Text.PlainText
        font: Theme.medium12_5
        color: root.captionColor
    }
    Rectangle {
        visible: root.bordered
        anchors.fill: parent
        radius: Theme.controlRadius
        antialiasing: true
        color: "transparent"
        border.width: 1
        border.color: Theme.cardBorder
    }
}
