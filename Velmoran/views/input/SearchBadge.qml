// Stand-in until the input views arrive: the badge shown while a line reads as a search.
import QtQuick

Item {
    objectName: "search-badge"
    implicitWidth: 40
    implicitHeight: 20
}
