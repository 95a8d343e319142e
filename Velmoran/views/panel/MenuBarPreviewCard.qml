// The preview card under the panel's input row: the reading's preview, which fades in while
// the overlay wants it and hides itself once faded out. The overlay loads it by its file, the
// first time a card is wanted: what it holds (the quick form, the search answer and its event
// card, the rule editor) is most of what the panel's view would otherwise compile before its
// first open, and a panel opened only to look at the month never needs it.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The overlay that shows the card: its states, the panel's height and whether it wants
    /// the card shown.
    required property MenuBarPreviewOverlay overlay
    readonly property bool wanted: overlay.content === MenuBarInputState.Overlay.PreviewCard

    // Whether the card fades in or out. It follows `wanted` once the frame drawn with the
    // key that changed it is out: the key's own frame then shows the typed line without a
    // translucent card over the month, which would have to be drawn under it again; the
    // fade starts one frame later.
    property bool shows: false
    onWantedChanged: {
        const window = Window.window
        if (window && window.visible)
            window.update()
        else
            shows = wanted
    }
    Connections {
        target: root.Window.window
        enabled: root.shows !== root.wanted
        function onFrameSwapped() { root.shows = root.wanted }
    }
    // A window that draws no frame, hidden behind others, still gets its card.
    Timer {
        interval: 100
        running: root.shows !== root.wanted
        onTriggered: root.shows = root.wanted
    }

    // The preview the card draws: the input's while the card draws or is about to, held
    // while it is hidden, so that the key that brings the card changes nothing in it until it
    // starts to show; it then opens from nothing as it fades in. A preview that goes is not
    // taken: the card is then no longer wanted and fades out with the reading it drew, which
    // the key that emptied the line leaves as it was.
    readonly property bool live: visible || shows
    property var shownPreview: null
    function follow() {
        const preview = overlay.input.preview
        if (preview.shown || !shownPreview) shownPreview = preview
    }
    onLiveChanged: {
        if (!live) return
        follow()
        if (!visible) animated.reopen()
    }
    Connections {
        target: root.overlay.input
        function onPreviewChanged() { if (root.live) root.follow() }
    }

    objectName: "preview-card"
    height: animated.height
    opacity: 0
    visible: opacity > 0
    Component.onCompleted: {
        shows = wanted
        shownPreview = overlay.input.preview
        opacity = Qt.binding(() => root.shows ? 1 : 0)
    }
    // A fade starts from rest only: the next key coming while one runs ends it at once where
    // that key sends the card, instead of turning it back over more frames.
    Behavior on opacity {
        enabled: !root.overlay.reduceMotion && (root.opacity === 0 || root.opacity === 1)
        NumberAnimation { duration: Theme.fadeDuration; easing.type: Easing.OutQuad }
    }

    PopoverBackground {
        anchors.fill: parent
        radius: 10
        fill: Theme.windowBackground
        solidInside: root.opacity === 1
    }
    // A click on the card that no control inside it takes closes an open row editor.
    TapHandler { enabled: root.wanted; onTapped: root.overlay.input.previewCardTapped() }
    AnimatedHeight {
        id: animated
        width: parent.width
        // A card fading out lands its spring in the fade's last frames, while it still draws:
        // what changes under a hidden card the renderer takes up only with the next change
        // near it, the key that brings the card back.
        springs: root.shows || root.opacity > 0.1
        overflowBelow: root.overlay.input.session ? root.overlay.input.session.previewExtraHeight
                                                  : 0

        PreviewArea {
            width: animated.width
            input: root.overlay.input
            preview: root.shownPreview
            dotColor: calendarID => root.overlay.input.dotColor(calendarID, Theme.dark)
            insetTop: 12
            insetLeading: 14
            insetBottom: 12
            insetTrailing: 14
            searchListMaxHeight: root.overlay.input.searchListMaxHeight(root.overlay.panelHeight)
            appState: root.overlay.appState
            detail: root.overlay.detail
            recurrence: root.overlay.recurrence
            onOpenSettings: root.overlay.input.openPrivacySettings()
        }
    }
}
