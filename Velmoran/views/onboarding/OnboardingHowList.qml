// Three short examples of the input: a verb and what it does, one row each.
import QtQuick
import Velmoran.Views

Column {
    id: root

    required property var items

    objectName: "onboarding-how-list"
    width: 420
    spacing: 16

    Repeater {
        model: root.items
        delegate: Row {
            required property var modelData
            objectName: "onboarding-how-" + modelData.verb
            width: root.width
            spacing: 12
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData.verb + ", " + modelData.text

            Text {
                width: 56
                text: parent.modelData.verb
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Theme.ink
                Accessible.ignored: true
            }
            Text {
                width: parent.width - 56 - parent.spacing
                text: parent.modelData.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: Theme.ink
                Accessible.ignored: true
            }
        }
    }
}
