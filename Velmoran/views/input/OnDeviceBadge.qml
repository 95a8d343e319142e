// Stand-in until the input views arrive: the badge shown while the local model is available.
import QtQuick

Item {
    objectName: "on-device-badge"
    implicitWidth: 40
    implicitHeight: 20
}
