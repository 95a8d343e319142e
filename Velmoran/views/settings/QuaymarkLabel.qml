// The one-line label of the one-line input feature; on an inked background in moonlight.
import QtQuick
import Velmoran.Views

Text {
    /// The label stands on a dark, inked background.
    property bool onInk: false

    objectName: "quaymark-label"
    text: "Quaymark · 한 줄 일정"
    textFormat: Text.PlainText
    font: Theme.medium12
    color: onInk ? Qt.rgba(239 / 255, 230 / 255, 210 / 255, 0.71) : Theme.inkSecondary
}
