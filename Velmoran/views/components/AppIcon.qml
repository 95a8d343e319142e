// The app's icon, the tray's moon on the night colour, drawn at the size it is shown.
// Decorative: the title beside it names the app.
import QtQuick
import QtQuick.Window

Image {
    /// The side of the square the icon fills.
    property real side: 48

    objectName: "app-icon"
    width: side
    height: side
    source: "qrc:/app/velmoran.svg"
    sourceSize.width: Math.ceil(side * Screen.devicePixelRatio)
    sourceSize.height: Math.ceil(side * Screen.devicePixelRatio)
    fillMode: Image.PreserveAspectFit
    smooth: true
    Accessible.ignored: true
}
