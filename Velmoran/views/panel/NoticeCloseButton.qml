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

    SystemSymbol {
        anchors.centerIn: parent
        name: "xmark"
        size: 9
        color: Theme.inkSecondary
    }
}
