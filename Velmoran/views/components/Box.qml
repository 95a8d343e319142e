// A flat box: the cards' fill and 1-point edge at a radius, with no shadow. Fields, buttons
// that stand on a card and the settings' groups are drawn on it; a card that floats is a Card.
import QtQuick
import Velmoran.Views

Rectangle {
    radius: Theme.controlRadius
    antialiasing: true
    color: Theme.card
    border.width: 1
    border.color: Theme.cardBorder
}
