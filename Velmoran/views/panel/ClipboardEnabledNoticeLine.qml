// The short line under the panel's input confirming that clipboard suggestions are now on.
// It takes the offer line's place and name; the state hides it after 2 s.
import QtQuick
import Velmoran.Views

Item {
    id: root

    objectName: "clipboard-offer-line"
    height: 28
    Accessible.role: Accessible.StaticText
    Accessible.name: notice.text

    PopoverBackground { anchors.fill: parent; radius: Theme.popoverRadius; fill: Theme.card }

    Row {
        x: 10
        width: parent.width - 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        SystemSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "checkmark.circle"
            size: 12
            color: Theme.inkSecondary
            Accessible.ignored: true
        }
        Text {
            id: notice
            objectName: "clipboard-notice-text"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            font: Theme.regular12
            color: Theme.inkSecondary
            text: "켰어요. 설정 > 입력에서 끌 수 있어요."
            Accessible.ignored: true  // the line speaks it as one element
        }
    }
}
