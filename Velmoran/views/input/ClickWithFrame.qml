// A click on the parent that hands on the parent's last frame in the panel's content space
// (null before the first measurement).
import QtQuick
import Velmoran.Views

Item {
    id: root

    signal clicked(rect frame)

    readonly property alias frame: measured.frame
    /// The scene point of the last release.
    readonly property alias releasedAt: click.lastAt

    anchors.fill: parent

    PanelFrame { id: measured }
    ClickGesture {
        id: click
        onClicked: root.clicked(measured.frame)
    }
}
