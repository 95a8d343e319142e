// The guide's quiet button: a text in 12 pt medium over the shared hover highlight.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

T.AbstractButton {
    id: root

    property bool onInk: false

    implicitWidth: label.implicitWidth + 20
    implicitHeight: 28
    opacity: pressed ? 0.7 : 1
    focusPolicy: Qt.StrongFocus
    Accessible.name: text

    background: HoverHighlight { radius: 6 }
    contentItem: Text {
        id: label
        text: root.text
        textFormat: Text.PlainText
        font: Theme.medium12
        color: root.onInk ? Theme.moonlight : Theme.ink
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
