// The panel chrome's symbols, drawn by us by name: "chevron.left", "chevron.right",
// "chevron.down", "pin", "pin.fill", "calendar", "gearshape", "moon.fill", "doc.on.clipboard"
// and "checkmark.circle". Decorative:
// the button around a symbol carries its label.
import QtQuick
import Velmoran.Views

Canvas {
    id: root

    property string name
    property color color: Theme.ink
    /// The symbol's point size; the drawing fills a square of about that size.
    property real size: 14
    /// Stroke weight: 1.2 regular, 1.8 semibold.
    property real weight: 1.4

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    onNameChanged: requestPaint()
    onColorChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const c = getContext("2d");
        c.reset();
        const s = Math.min(width, height);
        c.translate((width - s) / 2, (height - s) / 2);
        c.strokeStyle = root.color;
        c.fillStyle = root.color;
        c.lineWidth = root.weight;
        c.lineCap = "round";
        c.lineJoin = "round";
        const u = s / 12;
        c.beginPath();
        switch (root.name) {
        case "chevron.left":
            c.moveTo(7.5 * u, 2.5 * u); c.lineTo(4 * u, 6 * u); c.lineTo(7.5 * u, 9.5 * u);
            c.stroke();
            break;
        case "chevron.right":
            c.moveTo(4.5 * u, 2.5 * u); c.lineTo(8 * u, 6 * u); c.lineTo(4.5 * u, 9.5 * u);
            c.stroke();
            break;
        case "chevron.down":
            c.moveTo(2.5 * u, 4.5 * u); c.lineTo(6 * u, 8 * u); c.lineTo(9.5 * u, 4.5 * u);
            c.stroke();
            break;
        case "pin":
        case "pin.fill":
            c.moveTo(4 * u, 1.5 * u); c.lineTo(8 * u, 1.5 * u); c.lineTo(7.5 * u, 5.5 * u);
            c.lineTo(9.5 * u, 7.5 * u); c.lineTo(2.5 * u, 7.5 * u); c.lineTo(4.5 * u, 5.5 * u);
            c.closePath();
            if (root.name === "pin.fill") c.fill(); else c.stroke();
            c.beginPath();
            c.moveTo(6 * u, 7.5 * u); c.lineTo(6 * u, 11 * u);
            c.stroke();
            break;
        case "calendar":
            c.roundedRect(1.5 * u, 2.5 * u, 9 * u, 8.5 * u, 1.5 * u, 1.5 * u);
            c.stroke();
            c.beginPath();
            c.moveTo(1.5 * u, 5 * u); c.lineTo(10.5 * u, 5 * u);
            c.moveTo(4 * u, 1 * u); c.lineTo(4 * u, 3 * u);
            c.moveTo(8 * u, 1 * u); c.lineTo(8 * u, 3 * u);
            c.stroke();
            break;
        case "gearshape":
            for (let i = 0; i < 8; ++i) {
                const a = i * Math.PI / 4;
                c.moveTo(6 * u + Math.cos(a) * 3.4 * u, 6 * u + Math.sin(a) * 3.4 * u);
                c.lineTo(6 * u + Math.cos(a) * 5 * u, 6 * u + Math.sin(a) * 5 * u);
            }
            c.stroke();
            c.beginPath();
            c.arc(6 * u, 6 * u, 3.4 * u, 0, 2 * Math.PI);
            c.stroke();
            c.beginPath();
            c.arc(6 * u, 6 * u, 1.4 * u, 0, 2 * Math.PI);
            c.stroke();
            break;
        case "doc.on.clipboard":
            c.roundedRect(2 * u, 2.5 * u, 8 * u, 9 * u, 1.2 * u, 1.2 * u);
            c.stroke();
            c.beginPath();
            c.roundedRect(4 * u, 1 * u, 4 * u, 2.5 * u, 0.8 * u, 0.8 * u);
            c.fill();
            c.beginPath();
            c.moveTo(4 * u, 6 * u); c.lineTo(8 * u, 6 * u);
            c.moveTo(4 * u, 8.5 * u); c.lineTo(7 * u, 8.5 * u);
            c.stroke();
            break;
        case "checkmark.circle":
            c.arc(6 * u, 6 * u, 5 * u, 0, 2 * Math.PI);
            c.stroke();
            c.beginPath();
            c.moveTo(3.8 * u, 6.2 * u); c.lineTo(5.4 * u, 7.8 * u); c.lineTo(8.3 * u, 4.5 * u);
            c.stroke();
            break;
        case "moon.fill":
            c.arc(6 * u, 6 * u, 5 * u, 0.35 * Math.PI, 1.65 * Math.PI, false);
            c.arc(8.2 * u, 6 * u, 4 * u, 1.5 * Math.PI, 0.5 * Math.PI, true);
            c.closePath();
            c.fill();
            break;
        }
    }
}
