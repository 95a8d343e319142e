// Stand-in until the release-notes views arrive: the release notes laid out without a height
// limit, only to be measured.
import QtQuick

Item {
    property var releases: []
    property bool showsSiteLinks: false

    implicitWidth: 440
    implicitHeight: 0
}
