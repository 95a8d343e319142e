// The look of the event being moved, laid over the view that shows it where it was: a dashed
// outline in the calendar's colour; the host takes `contentOpacity`, which dims it with the
// outline. Both switch at once and take no input. The outline exists only while shown, so
// the many views that carry this cost nothing until one is moved.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The host shows the event being moved.
    property bool isOrigin: false
    /// The outline's colour.
    property color color: Theme.inkSecondary
    /// The host's own corner radius.
    property real radius: Theme.chipRadius
    /// The opacity the host draws at.
    readonly property real contentOpacity: isOrigin ? 0.55 : 1

    anchors.fill: parent
    enabled: false
    Accessible.ignored: true

    LazyChild {
        active: root.isOrigin
        Canvas {
            objectName: "origin-outline"
            anchors.fill: parent
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                // Drawn inside the edge: the 1.5-point line's middle runs 0.75 in.
                const inset = 0.75
                const w = width - 2 * inset
                const h = height - 2 * inset
                const r = Math.max(0, Math.min(root.radius - inset, w / 2, h / 2))
                ctx.strokeStyle = root.color
                ctx.lineWidth = 1.5
                ctx.lineCap = "butt"
                ctx.lineJoin = "miter"
                ctx.miterLimit = 10
                ctx.setLineDash([4 / 1.5, 3 / 1.5])
                ctx.beginPath()
                ctx.roundedRect(inset, inset, w, h, r, r)
                ctx.stroke()
            }
            Connections {
                target: root
                function onColorChanged() { requestPaint() }
                function onRadiusChanged() { requestPaint() }
            }
        }
    }
}
