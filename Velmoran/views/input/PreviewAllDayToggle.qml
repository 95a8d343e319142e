// The time picker's footer: "종일" and a switch that always shows off; switching it on asks
// the session to make the event all-day, which closes the picker with it.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

Item {
    id: root

    /// The session whose event becomes all-day.
    property InputSession session: null

    implicitWidth: 160
    implicitHeight: 30

    Text {
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        font: Theme.regular12
        color: Theme.inkSecondary
        text: "종일"
    }
    T.Switch {
        id: toggle
        objectName: "input-time-allday"
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 26
        implicitHeight: 15
        Accessible.name: "종일"
        // The switch never shows on: the event turns all-day and the picker closes.
        onToggled: {
            if (root.session) root.session.rowEditor.setAllDay(checked)
            checked = false
        }
        indicator: Rectangle {
            implicitWidth: 26
            implicitHeight: 15
            radius: height / 2
            color: toggle.checked ? Theme.primaryFill : Theme.segmentTrack
            border.width: 1
            border.color: Theme.cardBorder
            Rectangle {
                x: toggle.checked ? parent.width - width - 2 : 2
                anchors.verticalCenter: parent.verticalCenter
                width: 11
                height: 11
                radius: 5.5
                color: Theme.card
            }
        }
    }
}
