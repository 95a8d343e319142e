// Rings the block whose event's detail card is open and reports the block's frame, so the card
// stays beside it. An unmarked block draws and measures nothing. The host reads `marked` for
// its selected trait.
import QtQuick
import Velmoran.Views

DetailMark {
    id: root

    anchors.fill: parent
    Accessible.ignored: true

    LazyChild {
        active: root.marked
        Rectangle {
            objectName: "detail-selection-ring"
            anchors.fill: parent
            radius: 4
            antialiasing: true
            color: "transparent"
            border.width: 1.5
            border.color: Theme.inkFill

            PanelFrame {
                onFrameChanged: root.reportFrame(frame)
                Component.onCompleted: root.reportFrame(frame)
            }
        }
    }
}
