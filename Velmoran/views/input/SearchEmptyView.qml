// What an answer without events says: a calendar symbol over the message, 84 points tall.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property string message

    objectName: "search-empty"
    implicitHeight: 84
    Accessible.role: Accessible.StaticText
    Accessible.name: message

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 8
        SystemSymbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "calendar"
            size: 20
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.regular12
            color: Theme.inkSecondary
            text: root.message
            Accessible.ignored: true
        }
    }
}
