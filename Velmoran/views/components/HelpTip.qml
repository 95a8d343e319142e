// The help text of a control: shown in a small card under the pointer once it has rested
// on the host for half a second, hidden as it leaves. An empty text shows nothing. The card
// lies on the window's content, so no clipping host cuts it off.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The help text; empty for none.
    property string text
    readonly property bool shown: bubble !== null
    // The card while it shows; made only then, as a view may hold hundreds of these.
    property Item bubble: null

    function show(at) {
        if (root.bubble !== null) return
        const host = root.Window.window ? root.Window.window.contentItem : root
        root.bubble = card.createObject(host, { x: at.x, y: at.y + 18 })
    }
    function hide() {
        if (root.bubble === null) return
        root.bubble.destroy()
        root.bubble = null
    }

    anchors.fill: parent

    HoverHandler { id: hover }
    Timer {
        interval: 500
        running: hover.hovered && root.text !== ""
        onTriggered: root.show(hover.point.scenePosition)
    }
    Connections {
        target: hover
        function onHoveredChanged() { if (!hover.hovered) root.hide() }
    }
    onTextChanged: if (text === "") hide()
    Component.onDestruction: hide()

    Component {
        id: card

        Rectangle {
            objectName: "help-tip"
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
}
