// The strip in the preview's place while previews are off: Return saves at once, Escape
// cancels, and "미리보기 꺼짐" leads to the settings.
import QtQuick
import Velmoran.Views

Item {
    id: root

    signal openSettings()

    objectName: "input-preview-off-line"
    implicitHeight: 32
    Accessible.role: Accessible.Grouping

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14
        Repeater {
            model: [{ key: "↩", text: "바로 저장" }, { key: "esc", text: "취소" }]
            delegate: Row {
                required property var modelData
                spacing: 5
                KeyCap { anchors.verticalCenter: parent.verticalCenter; text: parent.modelData.key }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    font: Theme.hintFont
                    color: Theme.inkSecondary
                    text: parent.modelData.text
                }
            }
        }
    }
    Item {
        objectName: "preview-off-settings"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: link.implicitWidth
        height: link.implicitHeight + 4
        Accessible.role: Accessible.Button
        Accessible.name: link.text
        Accessible.onPressAction: root.openSettings()
        Text {
            id: link
            textFormat: Text.PlainText
            font: Theme.hintFont
            color: Theme.ink
            text: "미리보기 꺼짐"
        }
        Rectangle {
            x: 0
            y: link.baselineOffset + 3
            width: link.implicitWidth
            height: 1
            color: Theme.ink
        }
        ClickGesture { onClicked: root.openSettings() }
    }
}
