// A system symbol by name, in one colour: our own drawing from the "symbol" image provider.
// Decorative: the control around a symbol carries its label.
import QtQuick
import QtQuick.Window
import Velmoran.Views

Image {
    id: root

    property string name
    property color color: Theme.inkSecondary
    /// The symbol's point size: it fills a square of that side.
    property real size: 14

    width: size
    height: size
    sourceSize.width: Math.ceil(size * Screen.devicePixelRatio)
    sourceSize.height: Math.ceil(size * Screen.devicePixelRatio)
    source: ControlRules.symbolSource(name, color)
    fillMode: Image.PreserveAspectFit
    smooth: true
    Accessible.ignored: true
}
