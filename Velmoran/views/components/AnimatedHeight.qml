// A container that opens to its content's natural height and springs to every later
// height; at once with reduced motion. The content may draw `overflowBelow` points below
// the container's bottom; anything lower is cut off.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property real overflowBelow: 0
    /// The height shown; undefined until the content is first measured.
    property var shown: undefined
    default property alias content: holder.data
    readonly property real naturalHeight: holder.childrenRect.height

    signal naturalHeightReported(real height)

    /// Whether a new height springs; when it stops, a spring under way lands at once.
    property bool springs: true

    // The height the container heads for.
    readonly property real targetHeight: shown === undefined ? 0 : shown

    height: implicitHeight
    onTargetHeightChanged: implicitHeight = targetHeight

    // Set while the height is put somewhere at once, past the spring.
    property bool placing: false
    function place(height) {
        placing = true
        implicitHeight = height
        placing = false
    }
    /// Opens anew from nothing to the content's height, as when first shown.
    function reopen() {
        place(0)
        implicitHeight = targetHeight
    }

    Behavior on implicitHeight {
        enabled: root.springs && !root.placing && !AccessibilityEnvironment.systemReduceMotion
        // A spring under way when the springing stops lands at once.
        onEnabledChanged: if (!enabled) root.implicitHeight = root.targetHeight
        // A spring with a response of about 0.3 s and little overshoot.
        SpringAnimation { spring: 4.5; damping: 0.35; epsilon: 0.25 }
    }
    // The spring's tail lands at once: once the height lies so near its target, and moves so
    // little a frame, that no swing still to come strays half a point from it (the next swing
    // reaches at most about 1.25 times the last step past where the height stands), the
    // frames left would show no change.
    property real lastHeight: 0
    onImplicitHeightChanged: {
        const step = implicitHeight - lastHeight
        lastHeight = implicitHeight
        const off = Math.abs(targetHeight - implicitHeight)
        if (off > 0 && off + 1.3 * Math.abs(step) < 0.5) place(targetHeight)
    }

    Item {
        id: mask
        objectName: "animated-height-mask"
        width: root.width
        height: root.implicitHeight + root.overflowBelow
        clip: true

        Item {
            id: holder
            width: root.width
            height: childrenRect.height
        }
    }

    function measure() {
        const h = holder.childrenRect.height
        naturalHeightReported(h)
        if (shown === undefined) shown = 0
        shown = h
    }
    // Measured from completion on, so that the first height springs open too.
    property bool made: false
    onNaturalHeightChanged: if (made) measure()
    Component.onCompleted: {
        made = true
        measure()
    }
}
