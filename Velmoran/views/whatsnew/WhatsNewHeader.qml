// The what's-new header: the app's icon beside the title line (name and version) and the date
// line of the newest release, over a divider.
import QtQuick
import Velmoran.Views

Item {
    id: root

    required property whatsNewNotes notes

    width: 440
    implicitHeight: 20 + row.height + 16 + 1

    Row {
        id: row
        x: 24
        y: 20
        width: 392
        spacing: 12

        AppIcon {
            objectName: "whats-new-icon"
            anchors.verticalCenter: parent.verticalCenter
            side: 48
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - 48 - row.spacing
            spacing: 2

            Text {
                objectName: root.notes.titleId
                width: parent.width
                text: root.notes.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.sectionTitle
                color: Theme.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                objectName: "whats-new-date"
                width: parent.width
                text: root.notes.date
                textFormat: Text.PlainText
                font: Theme.regular12
                color: Theme.inkSecondary
            }
        }
    }
    SettingsDivider {
        x: 24
        y: row.y + row.height + 16
        width: 392
    }
}
