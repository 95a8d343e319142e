// The help text of a control: shown in a small card under the pointer once it has rested
// on the host for half a second, hidden as it leaves. An empty text shows nothing. A press on
// the host hides it, and it stays away until the pointer has left: what the press opens (a
// card over the host) is not covered. The card lies on the window's content, so no clipping
// host cuts it off, and stays whole inside it, over the pointer where there is no room under.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The help text; empty for none.
    property string text
    readonly property bool shown: bubble !== null
    // The card while it shows; made only then, as a view may hold hundreds of these.
    property Item bubble: null
    // Pressed since the pointer came: no card until it leaves.
    property bool pressed: false

    function show(at) {
        if (root.bubble !== null) return
        const host = root.Window.window ? root.Window.window.contentItem : root
        const made = card.createObject(host)
        // Under the pointer's 18 points, else over it; moved in from the edges.
        const origin = ControlRules.popupOrigin(Qt.rect(at.x, at.y, 0, 18),
                                                Qt.size(made.width, made.height),
                                                Qt.rect(0, 0, host.width, host.height), false, 0)
        made.x = origin.x
        made.y = origin.y
        root.bubble = made
    }
    function hide() {
        if (root.bubble === null) return
        root.bubble.destroy()
        root.bubble = null
    }

    anchors.fill: parent

    HoverHandler { id: hover }
    // Sees every press on the host without taking it from the host's own handlers.
    PointHandler {
        acceptedButtons: Qt.AllButtons
        onActiveChanged: {
            if (!active) return
            root.pressed = true
            root.hide()
        }
    }
    Timer {
        interval: 500
        running: hover.hovered && root.text !== "" && !root.pressed
        onTriggered: root.show(hover.point.scenePosition)
    }
    Connections {
        target: hover
        function onHoveredChanged() {
            if (hover.hovered) return
            root.pressed = false
            root.hide()
        }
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
