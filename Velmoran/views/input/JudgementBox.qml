// The box for a line that could not be read as an event: its title and explanation, and,
// when the owner offers one, the "일정으로 추가" button.
import QtQuick
import Velmoran.Views

MessageBox {
    id: root

    /// The add button shows.
    property bool offersAdd: false

    signal add()

    Item {
        visible: root.offersAdd
        width: visible ? addRow.implicitWidth + 24 : 0
        height: visible ? 28 : 0
        objectName: "input-add-instead"
        Accessible.role: Accessible.Button
        Accessible.name: "일정으로 추가"
        Accessible.onPressAction: root.add()

        Box {
            anchors.fill: parent
        }
        Row {
            id: addRow
            anchors.centerIn: parent
            spacing: 6
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font: Theme.medium12_5
                color: Theme.ink
                text: "일정으로 추가"
            }
            KeyCap { anchors.verticalCenter: parent.verticalCenter; text: "Ctrl+↩" }
        }
        ClickGesture { onClicked: root.add() }
    }
}
