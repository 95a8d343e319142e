// The scroll bar of a scrolling list: a thin thumb laid over the list's trailing edge, there
// only while the content is taller than the list, stronger while it is being scrolled or
// dragged, and never when the host keeps the scroller's room for itself.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

T.ScrollBar {
    id: root

    /// The host shows no scroll indicator.
    property bool hidden: false

    implicitWidth: 10
    padding: 2
    minimumSize: 0.1
    policy: hidden ? T.ScrollBar.AlwaysOff : T.ScrollBar.AsNeeded
    visible: !hidden && size < 1

    contentItem: Rectangle {
        implicitWidth: 6
        radius: 3
        color: Theme.inkSecondary
        opacity: root.active ? 0.55 : 0.3
    }
}
