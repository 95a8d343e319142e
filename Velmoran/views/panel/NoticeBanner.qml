// The frame both notice banners share: a warning triangle, one line of text cut at its end,
// and the banner's buttons at their own size, so the text gives way before a button does.
// One accessibility element that keeps each child reachable.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The banner's sentence.
    property string text
    /// The identifier of the text, or empty.
    property string textID
    /// The buttons, left to right.
    default property alias actions: group.data

    implicitHeight: 32
    height: 32
    Accessible.role: Accessible.Grouping
    Accessible.name: text

    Rectangle {
        anchors.fill: parent
        radius: 8
        antialiasing: true
        color: Theme.warningFill
        border.width: 1
        border.color: Theme.noticeBorder
    }
    // Our own symbol: a warning triangle with an exclamation mark, the size of 14-point text.
    Canvas {
        id: icon

        readonly property color tint: Theme.warning

        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 16
        height: 14
        Accessible.ignored: true
        onTintChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            ctx.strokeStyle = tint;
            ctx.fillStyle = tint;
            ctx.lineWidth = 1.4;
            ctx.lineJoin = "round";
            ctx.beginPath();
            ctx.moveTo(width / 2, 1);
            ctx.lineTo(width - 1, height - 1);
            ctx.lineTo(1, height - 1);
            ctx.closePath();
            ctx.stroke();
            ctx.fillRect(width / 2 - 0.7, 5, 1.4, 4.5);
            ctx.fillRect(width / 2 - 0.7, 10.5, 1.4, 1.4);
        }
    }
    Text {
        objectName: root.textID
        x: icon.x + icon.width + 8
        width: Math.max(0, group.x - 8 - x)
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        font: Theme.regular12
        color: Theme.ink
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Row {
        id: group

        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
    }
}
