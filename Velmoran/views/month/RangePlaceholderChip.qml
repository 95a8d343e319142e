// Where the first event line of a day in a range being selected would be.
import QtQuick
import Velmoran.Views

Rectangle {
    height: 16
    radius: Theme.chipRadius
    antialiasing: true
    color: Theme.placeholderFill
    border.width: 1.5
    border.color: Theme.inkFill
    enabled: false
    Accessible.ignored: true
}
