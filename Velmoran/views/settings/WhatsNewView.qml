// Stand-in until the release-notes views arrive: the release notes at the measured height,
// with the confirm button's and a link's signals.
import QtQuick
import Velmoran.Views

Rectangle {
    id: root

    property var releases: []
    property real contentHeight: 0
    property bool showsSiteLinks: false

    signal confirm()
    signal open(url link)

    objectName: "whats-new-view"
    implicitWidth: 440
    implicitHeight: contentHeight
    color: Theme.windowBackground
}
