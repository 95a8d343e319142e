// Stand-in until the input views arrive: the line telling that previews are off, with a way
// to the settings.
import QtQuick

Item {
    id: root

    signal openSettings()

    objectName: "preview-off-line"
    implicitHeight: 32

    MouseArea {
        anchors.fill: parent
        onClicked: root.openSettings()
    }
}
