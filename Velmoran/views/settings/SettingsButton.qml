// A small standard push button of the settings pages.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

T.Button {
    id: root

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 4
    leftPadding: 10
    rightPadding: 10
    focusPolicy: Qt.TabFocus
    Accessible.name: text

    background: Rectangle {
        FocusRing { shown: root.visualFocus; itemRadius: parent.radius }
        radius: 5
        color: root.pressed ? Theme.pressTint : root.hovered ? Theme.hoverTint : Theme.card
        border.width: root.visualFocus ? 2 : 1
        border.color: root.visualFocus ? Theme.inkFill : Theme.cardBorder
    }
    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        font: Theme.regular12
        color: Theme.ink
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
