// The soft shadow a card casts: its rounded rectangle, blurred by `blur` and moved down by
// `offsetY`. It takes the size of the shape it stands behind and never takes a click.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property color color: Theme.cardShadow
    property real radius: Theme.cardRadius
    property real blur: 12
    property real offsetY: 10
    /// The item casting the shadow is opaque: what it hides of the shadow is not drawn.
    property bool casterOpaque: false

    Accessible.ignored: true

    SoftShadowShape {
        x: -root.blur
        y: root.offsetY - root.blur
        width: root.width + 2 * root.blur
        height: root.height + 2 * root.blur
        color: root.color
        radius: root.radius
        blur: root.blur
        casterOffset: root.offsetY
        casterOpaque: root.casterOpaque
    }
}
