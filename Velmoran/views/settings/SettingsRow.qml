// One line of a card: the title on the left, the control on the right, and an optional
// detail under the line. At least 40 high, its line at least 24.
import QtQuick
import Velmoran.Views

Item {
    id: root

    required property string title
    /// The control at the line's right end.
    property Component control: null
    /// What the row shows under the line.
    property Component detail: null
    /// Said under the line when its control could not do what it was asked; none when empty.
    property string notice: ""

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(40, column.height + 16)

    Column {
        id: column
        x: 14
        y: 8
        width: root.width - 28
        spacing: 4

        Item {
            width: parent.width
            height: Math.max(24, titleText.height, controlLoader.height)

            Text {
                id: titleText
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - controlLoader.width - 8
                text: root.title
                textFormat: Text.PlainText
                font: Theme.bodyFont
                color: Theme.ink
                elide: Text.ElideRight
            }
            Loader {
                id: controlLoader
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: root.control
            }
        }
        SettingsFootnote {
            objectName: root.objectName + "-notice"
            visible: root.notice !== ""
            text: root.notice
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Loader {
            width: parent.width
            active: root.detail !== null
            sourceComponent: root.detail
        }
    }
}
