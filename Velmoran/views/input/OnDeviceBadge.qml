// The capsule telling that an on-device language model takes part in reading the line; one
// element to assistive technologies.
import QtQuick
import Velmoran.Views

Rectangle {
    objectName: "input-model-badge"
    implicitWidth: content.implicitWidth + 16
    implicitHeight: 20
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    antialiasing: true
    color: Theme.keyCap
    border.width: 1
    border.color: Theme.cardBorder
    Accessible.role: Accessible.StaticText
    Accessible.name: "온디바이스 모델"

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 5
        SystemSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "cpu"
            size: 11
            color: Theme.inkSecondary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            font: Theme.semibold11
            color: Theme.inkSecondary
            text: "온디바이스"
            Accessible.ignored: true
        }
    }
}
