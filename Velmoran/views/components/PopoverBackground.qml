// The shared pop-up surface: the card frame with the pop-up surfaces' corners. It fills
// whatever it stands behind.
import QtQuick
import Velmoran.Views

Card {
    radius: Theme.popoverRadius
}
