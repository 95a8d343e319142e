// The page's scroll bar: a thin thumb at the right edge while the page is longer than its room.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

T.ScrollBar {
    id: root

    implicitWidth: 10
    padding: 2
    policy: T.ScrollBar.AsNeeded
    visible: size < 1

    contentItem: Rectangle {
        implicitWidth: 6
        radius: 3
        color: Theme.inkSecondary
        opacity: root.pressed ? 0.6 : 0.35
    }
}
