// The 1-point line between the rows of a card, as wide as the card.
import QtQuick
import Velmoran.Views

Rectangle {
    width: parent ? parent.width : 0
    height: 1
    color: Theme.softDivider
}
