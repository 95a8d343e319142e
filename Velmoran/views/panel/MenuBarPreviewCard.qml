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

    objectName: "preview-card"
    height: animated.height
    opacity: 0
    visible: opacity > 0
    Component.onCompleted: opacity = Qt.binding(() => root.wanted ? 1 : 0)
    Behavior on opacity {
        enabled: !root.overlay.reduceMotion
        NumberAnimation { duration: Theme.fadeDuration; easing.type: Easing.OutQuad }
    }

    PopoverBackground { anchors.fill: parent; radius: 10; fill: Theme.windowBackground }
    // A click on the card that no control inside it takes closes an open row editor.
    TapHandler { enabled: root.wanted; onTapped: root.overlay.input.previewCardTapped() }
    AnimatedHeight {
        id: animated
        width: parent.width
        overflowBelow: root.overlay.input.session ? root.overlay.input.session.previewExtraHeight
                                                  : 0

        PreviewArea {
            width: animated.width
            input: root.overlay.input
            preview: root.overlay.input.preview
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
