// What a month drag draws over the panel's whole content: the strips above and below the grid
// (shown while the dragged item is held at that edge) and, while an event is lifted, its
// floating copy. The ghost follows the pointer without animation; sent back, it glides onto
// its row in 0.15 s, or vanishes at once when the desktop asks for reduced motion. The layer
// is always there, takes no input and is not read out; its top-left corner is the origin of
// the panel's content space.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The month views' state.
    required property MonthViewState month
    /// The desktop asks for reduced motion.
    readonly property bool reduceMotion: AccessibilityEnvironment.systemReduceMotion
    readonly property var floating: month ? month.floating : null
    readonly property bool returning: floating ? floating.returning : false

    objectName: "month-drag-layer"
    enabled: false
    Accessible.ignored: true

    // Puts the ghost where the model has it: at once, or gliding while it returns.
    function place() {
        const ghost = ghostLoader.item
        if (!ghost || !floating || !floating.shown) return
        // Read from the record itself: `returning` may not have followed it yet.
        if (floating.returning && !reduceMotion) {
            glide.stop()
            glideX.to = floating.x
            glideY.to = floating.y
            glide.start()
        } else {
            glide.stop()
            ghost.x = floating.x
            ghost.y = floating.y
        }
    }

    onFloatingChanged: place()

    MonthEdgeStrip {
        objectName: "edge-strip-previous"
        anchors.fill: parent
        rect: root.month.previousStrip.rect
        label: root.month.previousStrip.label
        pill: root.month.previousStrip.pill
        shown: root.month.previousStrip.shown
    }
    MonthEdgeStrip {
        objectName: "edge-strip-next"
        anchors.fill: parent
        rect: root.month.nextStrip.rect
        label: root.month.nextStrip.label
        pill: root.month.nextStrip.pill
        shown: root.month.nextStrip.shown
    }
    Loader {
        id: ghostLoader
        active: root.floating ? root.floating.shown : false
        sourceComponent: MonthFloatingRow {
            month: root.month
            floating: root.floating
            opacity: root.returning && root.reduceMotion ? 0 : 1
        }
        onLoaded: root.place()
    }
    ParallelAnimation {
        id: glide
        NumberAnimation {
            id: glideX
            target: ghostLoader.item
            property: "x"
            duration: Theme.settleDuration
            easing.type: Easing.OutQuad
        }
        NumberAnimation {
            id: glideY
            target: ghostLoader.item
            property: "y"
            duration: Theme.settleDuration
            easing.type: Easing.OutQuad
        }
    }
}
