// The close button of a notice banner: a small cross, "안내 닫기" to assistive technology.
import QtQuick
import Velmoran.Views

HoverButton {
    id: root

    width: 20
    height: 20
    radius: 5
    Accessible.role: Accessible.Button
    Accessible.name: "안내 닫기"
    Accessible.onPressAction: clicked()

    // Our own symbol: two crossed strokes the size of 9-point semibold text.
    Repeater {
        model: [45, -45]
        Rectangle {
            required property int modelData

            anchors.centerIn: parent
            width: 8.5
            height: 1.5
            radius: 0.75
            antialiasing: true
            rotation: modelData
            color: Theme.inkSecondary
            Accessible.ignored: true
        }
    }
}
