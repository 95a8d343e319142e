// The frame of a floating card: a rounded rectangle of `fill` that casts the cards' soft shadow
// (blurred by 12, 10 points down), with a 1-point border over whatever the card holds or, for
// a card whose content keeps off its edge, drawn with the fill.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property real radius: Theme.cardRadius
    property color fill: Theme.card
    /// Whether the card casts its shadow; a card that lies flat on its host does not.
    property bool shadowed: true
    /// The border lies over the content rather than along the fill's edge.
    property bool borderOnTop: true
    /// Whether an opaque square lies inside the rounded fill, in its colour. The software
    /// renderer takes only square opaque nodes as hiding what lies under them: with it, a
    /// frame that redraws the card does not first draw what the card covers. It lies over the
    /// fill's own inside, so it is for a card drawn at full opacity only: under a fade both
    /// would blend.
    property bool solidInside: false
    /// The card's content, over its fill.
    default property alias content: body.data

    SoftShadow {
        anchors.fill: parent
        visible: root.shadowed
        radius: root.radius
        casterOpaque: root.fill.a === 1
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        antialiasing: true
        color: root.fill
        border.width: root.borderOnTop ? 0 : 1
        border.color: Theme.cardBorder
        Accessible.ignored: true
    }
    Rectangle {
        // Clear of the corners' curves and of the border.
        readonly property real inset: Math.ceil(root.radius * 0.3) + 1
        visible: root.solidInside && root.fill.a === 1
        x: inset
        y: inset
        width: root.width - 2 * inset
        height: root.height - 2 * inset
        color: root.fill
        Accessible.ignored: true
    }
    Item {
        id: body
        anchors.fill: parent
    }
    Rectangle {
        anchors.fill: parent
        visible: root.borderOnTop
        radius: root.radius
        antialiasing: true
        color: "transparent"
        border.width: 1
        border.color: Theme.cardBorder
        Accessible.ignored: true
    }
}
