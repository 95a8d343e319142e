// The resize grip at a window's corner: the strokes 6 in from the corner, the click area the
// whole 24 × 24 corner. A double-click (or the accessibility press) asks for the default size;
// a press and drag resizes the window.
import QtQuick
import Velmoran.Views

Item {
    id: root

    signal doubleClicked()

    width: 24
    height: 24

    ResizeGripView {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 6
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
