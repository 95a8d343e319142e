// The one-line greeting of a new user: the app now sits in the tray. The preview overlay
// places it and gives it its size and background; the line only draws its content.
import QtQuick
import Velmoran.Views

Row {
    id: root

    readonly property string text: "Velmoran이 트레이에 떴어요"

    objectName: "first-run-line"
    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    SystemSymbol {
        anchors.verticalCenter: parent.verticalCenter
        name: "moon.fill"
        size: 12
        color: Theme.inkSecondary
        // Mirrored: the crescent opens the other way.
        mirror: true
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        font: Theme.hintFont
        color: Theme.inkSecondary
        Accessible.ignored: true
    }
}
