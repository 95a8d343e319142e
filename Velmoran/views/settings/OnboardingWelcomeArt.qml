// The first step's picture: the app's icon over its word mark, at the bottom of the area.
import QtQuick
import Velmoran.Views

Item {
    id: root

    required property string appName

    objectName: "onboarding-welcome-art"

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        spacing: 14

        // No icon image ships yet: an empty image keeps its place.
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 112
            height: 112
            Accessible.ignored: true
        }
        Item {
            objectName: "onboarding-wordmark"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 150
            height: 40
            Accessible.role: Accessible.Heading
            Accessible.name: root.appName
        }
    }
}
