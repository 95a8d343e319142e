// The help text of a control: shown in a small card under the pointer once it has rested
// on the host for half a second, hidden as it leaves. An empty text shows nothing. The card
// lies on the window's content, so no clipping host cuts it off.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The help text; empty for none.
    property string text
    readonly property bool shown: bubble.visible

    anchors.fill: parent

    HoverHandler { id: hover }
    Timer {
        interval: 500
        running: hover.hovered && root.text !== ""
        onTriggered: {
            const at = hover.point.scenePosition
            bubble.x = at.x
            bubble.y = at.y + 18
            bubble.visible = true
        }
    }
    Connections {
        target: hover
        function onHoveredChanged() { if (!hover.hovered) bubble.visible = false }
    }
    onTextChanged: if (text === "") bubble.visible = false

    Rectangle {
        id: bubble
        objectName: "help-tip"
        parent: root.Window.window ? root.Window.window.contentItem : root
        visible: false
        z: 1000
        width: label.implicitWidth + 12
        height: label.implicitHeight + 8
        radius: 4
        color: Theme.card
        border.width: 1
        border.color: Theme.cardBorder
        Accessible.ignored: true
        Text {
            id: label
            anchors.centerIn: parent
            text: root.text
            textFormat: Text.PlainText
            font: Theme.hintFont
            color: Theme.ink
        }
    }
}
