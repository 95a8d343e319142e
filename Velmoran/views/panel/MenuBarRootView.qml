// The panel's root view. Until the calendar views arrive it holds the panel's one-line
// input, which the panel focuses when it opens.
import QtQuick
import Velmoran.Views

Rectangle {
    id: root

    color: Theme.dark ? "#15171c" : "#faf8f3"

    KeyTextField {
        objectName: "nl-input"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        height: 32
        accessibilityLabel: "입력"
    }
}
