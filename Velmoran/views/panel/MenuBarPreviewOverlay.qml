// What floats under the panel's input row, at most one at a time, by the input state's
// precedence: the first-run line, a clipboard line, the notice that clipboard suggestions
// are on, the previews-off line or the preview card. The host places it under the row and
// gives it the panel's height, from which the card's search list takes its limit.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The application state.
    property AppState appState: null
    /// The panel's current height.
    property real panelHeight: 0
    /// The panel input's views' state, one for the panel's window.
    required property MenuBarInputState input
    /// The detail card's and its rule editor's states, for the card inside a search answer.
    required property DetailViewState detail
    required property RecurrenceViewState recurrence
    readonly property bool reduceMotion: AccessibilityEnvironment.systemReduceMotion
    /// A MenuBarInputState.Overlay.
    readonly property int content: input.overlay

    objectName: "preview-overlay"
    implicitHeight: {
        const shownBy = content === MenuBarInputState.Overlay.PreviewCard ? card
                      : content === MenuBarInputState.Overlay.FirstRun ? firstRun
                      : content === MenuBarInputState.Overlay.PreviewOff ? previewOff : shown
        return shownBy.item ? shownBy.item.height : 0
    }

    // Made the first time it is wanted, then kept and hidden while another content shows: the
    // key that empties the line or types its first character makes and destroys nothing.
    component KeptLoader: Loader {
        /// The MenuBarInputState.Overlay it shows.
        required property int key
        readonly property bool wanted: root.content === key
        property bool made: false
        width: root.width
        active: wanted || made
        onLoaded: made = true
    }
    // The lines in an item of their own that never hides: the scene graph puts back every
    // node after one that shows or hides among its siblings, and a line going before the card
    // would have the card's whole tree taken out and drawn anew with the key that brings the
    // line.
    Item {
        KeptLoader {
            id: firstRun
            key: MenuBarInputState.Overlay.FirstRun
            visible: wanted
            sourceComponent: firstRunLine
        }
        KeptLoader {
            id: previewOff
            key: MenuBarInputState.Overlay.PreviewOff
            visible: wanted
            sourceComponent: previewOffLine
        }
        Loader {
            id: shown
            width: root.width
            sourceComponent: {
                switch (root.content) {
                case MenuBarInputState.Overlay.ClipboardPaste: return pasteLine
                case MenuBarInputState.Overlay.ClipboardOffer: return offerLine
                case MenuBarInputState.Overlay.ClipboardNotice: return noticeLine
                default: return null
                }
            }
        }
    }
    // The preview card fades in and out: it stays visible while it fades out, and hides itself
    // once faded. Loaded by its file, not named here, so that the panel's view compiles
    // without what only the card holds; the card's types come with the first card.
    KeptLoader {
        id: card
        key: MenuBarInputState.Overlay.PreviewCard
        function load() {
            if (active && !item) setSource(Qt.resolvedUrl("MenuBarPreviewCard.qml"), { overlay: root })
        }
        onActiveChanged: load()
        Component.onCompleted: load()
        // Qt takes a hidden item's nodes out of the scene graph only when a shown sibling
        // follows it: without this one the faded-out card's two hundred nodes would stay in,
        // walked by every frame the software renderer draws while the card is away.
        Item { z: 1 }
    }

    Component {
        id: firstRunLine
        Item {
            height: 28
            PopoverBackground { anchors.fill: parent; radius: Theme.popoverRadius; fill: Theme.card }
            FirstRunLineView {
                x: 10
                width: parent.width - 20
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    Component {
        id: pasteLine
        ClipboardPasteLine { input: root.input }
    }
    Component {
        id: offerLine
        ClipboardOfferLine { input: root.input }
    }
    Component {
        id: noticeLine
        ClipboardEnabledNoticeLine {}
    }
    Component {
        id: previewOffLine
        Item {
            height: 28
            PopoverBackground { anchors.fill: parent; radius: Theme.popoverRadius; fill: Theme.card }
            PreviewOffLine {
                x: 10
                width: parent.width - 20
                height: parent.height
                onOpenSettings: root.input.openPreviewSettings()
            }
        }
    }
}
