// The footer of the time pieces and of the all-day panel: "종일" and a switch that shows the
// event's kind as it was when the footer was made. Every flip converts the event, which closes
// the footer with its panel.
import QtQuick
import Velmoran.Views

Item {
    id: root

    required property DetailViewState view
    /// Whether the event is all-day.
    required property bool on

    implicitWidth: 10 + label.implicitWidth + 8 + toggle.implicitWidth + 10
    implicitHeight: 30

    Text {
        id: label
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        text: "종일"
        textFormat: Text.PlainText
        font: Theme.bodyFont
        color: Theme.inkSecondary
    }
    DetailSwitch {
        id: toggle
        objectName: "detail-edit-allday"
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        on: root.on
        Accessible.name: "종일"
        Accessible.ignored: !visible
        onSwitched: on => root.view.setAllDay(on)
    }
}
