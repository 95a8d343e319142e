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

        AppIcon {
            objectName: "onboarding-app-icon"
            anchors.horizontalCenter: parent.horizontalCenter
            side: 112
        }
        // The word mark: the app's name in moonlight, shrunk to fit its frame.
        Item {
            objectName: "onboarding-wordmark"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 150
            height: 40
            Accessible.role: Accessible.Heading
            Accessible.name: root.appName

            Text {
                anchors.fill: parent
                text: root.appName
                textFormat: Text.PlainText
                font.pixelSize: 30
                font.weight: Font.DemiBold
                font.letterSpacing: 0.5
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: Theme.moonlight
                Accessible.ignored: true
            }
        }
    }
}
