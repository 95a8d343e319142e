// The guide's filled button: 13 pt semibold on a rounded fill, moonlight on the dark backdrop.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

T.AbstractButton {
    id: root

    property bool onInk: false

    implicitWidth: label.implicitWidth + 28
    implicitHeight: 28
    opacity: !enabled ? 0.4 : (pressed && onInk ? 0.85 : 1)
    focusPolicy: Qt.StrongFocus
    Accessible.name: text

    background: Rectangle {
        objectName: "onboarding-primary-fill"
        radius: Theme.controlRadius
        antialiasing: true
        color: root.onInk ? Theme.moonlight
             : root.pressed ? Theme.primaryFillPressed : Theme.primaryFill
    }
    contentItem: Text {
        id: label
        text: root.text
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: root.onInk ? Theme.night : Theme.primaryLabel
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
