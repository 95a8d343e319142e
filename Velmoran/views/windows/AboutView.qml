// The About window's content: the app's icon, name and version, today's moon with its sentence
// and, when the build runs updates, the site's link, which goes only to the app's opener.
// Escape closes the window. `about` is the AboutPanel.
import QtQuick
import Velmoran.Views

Rectangle {
    id: root

    property var about: null
    property string appName: ""

    color: Theme.windowBackground
    focus: true
    Keys.onEscapePressed: event => {
        if (root.Window.window) root.Window.window.close()
        event.accepted = true
    }

    Column {
        anchors.centerIn: parent
        spacing: 8

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            side: 64
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: Theme.ink
            text: root.appName
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            font: Theme.hintFont
            color: Theme.inkSecondary
            text: root.about ? root.about.version : ""
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            MoonPhaseItem {
                objectName: "about-moon"
                width: 24
                height: 24
                phase: root.about ? root.about.phase : 0
                litColor: Theme.ink
                outlineColor: Theme.inkSecondary
                Accessible.ignored: true
            }
            Text {
                objectName: "about-sentence"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font: Theme.hintFont
                color: Theme.inkSecondary
                text: root.about ? root.about.sentence : ""
            }
        }
        Text {
            objectName: "about-link"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.about !== null && root.about.linkURL.length > 0
            textFormat: Text.StyledText
            font: Theme.hintFont
            color: Theme.ink
            // The host is plain text from the build; escaped for the one link.
            text: root.about ? "<a href=\"" + root.about.linkURL + "\">"
                               + root.about.linkText.replace(/&/g, "&amp;").replace(/</g, "&lt;")
                               + "</a>" : ""
            onLinkActivated: link => root.about.linkActivated(link)
        }
    }
}
