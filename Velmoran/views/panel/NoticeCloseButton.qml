// The close button of a notice banner: a small cross, "안내 닫기" to assistive technology, a
// stop of Tab that Space or Return presses.
import QtQuick
import Velmoran.Views

HoverButton {
    id: root

    width: 20
    height: 20
    radius: 5
    activeFocusOnTab: true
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
