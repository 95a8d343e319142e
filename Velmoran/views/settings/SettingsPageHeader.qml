// A page's header: the section's symbol on an accent tile, its title, the one-line input
// feature's label for the input section, and the subtitle, which wraps. The tile aligns with
// the title's top when there is a subtitle, else with the column's centre.
import QtQuick
import Velmoran.Views

Item {
    id: root

    required property settingsHeader header

    implicitHeight: Math.max(tile.height, column.height)

    Rectangle {
        id: tile
        y: root.header.hasSubtitle ? 0 : (root.height - height) / 2
        width: 32
        height: 32
        radius: 8
        color: Theme.inkFill
        Accessible.ignored: true

        SystemSymbol {
            anchors.centerIn: parent
            name: root.header.symbol
            size: 16
            color: Theme.onInk
        }
    }

    Column {
        id: column
        x: tile.width + 12
        y: root.header.hasSubtitle ? 0 : (root.height - height) / 2
        width: root.width - x
        spacing: 4

        Text {
            text: root.header.title
            textFormat: Text.PlainText
            font: Theme.settingsTitle
            color: Theme.ink
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Item {
            // The label pulls the next line 2 closer.
            visible: root.header.showsQuaymark
            width: quaymark.width
            height: quaymark.height - 2

            QuaymarkLabel {
                id: quaymark
                onInk: false
            }
        }
        Text {
            visible: root.header.hasSubtitle
            width: parent.width
            text: root.header.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.regular12
            color: Theme.inkSecondary
        }
    }
}
