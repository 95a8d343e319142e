// The events of an overlap that found no lane, as one outlined "+N" block in the last lane;
// a click lists the whole overlap beside it.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The week views' state.
    required property WeekViewState week
    /// The block (a WeekMoreRecord).
    required property var record

    objectName: record.identifier
    x: record.x
    y: record.top
    width: record.width
    height: record.height
    Accessible.role: Accessible.Button
    Accessible.name: record.accessibleLabel
    Accessible.onPressAction: week.openMore(record.identifier, Qt.rect(0, 0, 0, 0))

    Rectangle {
        anchors.fill: parent
        radius: Theme.blockRadius
        color: Theme.cellInMonth
        border.width: 1
        border.color: Theme.cardBorder
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 2
        text: root.record.text
        font: Theme.nowLabelFont
        color: Theme.inkSecondary
        Accessible.ignored: true
    }
    HoverHighlight { radius: 5 }
    PanelFrame { id: frame }
    ClickGesture { onClicked: root.week.openMore(root.record.identifier, frame.frame) }
    HelpTip { text: root.record.tooltip }
}
