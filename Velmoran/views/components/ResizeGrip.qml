// The resize grip at a window's corner: a double-click (or the accessibility press) asks
// for the default size; a press and drag resizes the window.
import QtQuick
import Velmoran.Views

Item {
    id: root

    signal doubleClicked()

    width: 12
    height: 12

    ResizeGripView {
        anchors.centerIn: parent
        width: 12
        height: 12
        color: Theme.resizeGrip
        Accessible.ignored: true
    }

    GripHitArea {
        id: hit
        objectName: "resize-grip"
        anchors.fill: parent
        Accessible.role: Accessible.Button
        Accessible.name: "창 크기, 두 번 눌러 기본 크기로"
        Accessible.onPressAction: hit.press()
        onDoubleClicked: root.doubleClicked()
    }
}
