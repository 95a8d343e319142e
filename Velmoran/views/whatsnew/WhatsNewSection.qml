// One section of a release: its title, then one bulleted row per item. Items are styled text
// whose links are tinted and go to `linkActivated`.
import QtQuick
import Velmoran.Views

Column {
    id: root

    required property whatsNewSection section

    signal linkActivated(string link)

    spacing: 4

    Text {
        width: root.width
        text: root.section.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.semibold13
        color: Theme.ink
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Repeater {
        model: root.section.items

        Item {
            id: row

            required property string modelData
            required property int index

            width: root.width
            height: itemText.height

            // The dot sits just above the first line's baseline.
            Rectangle {
                y: itemText.baselineOffset - 4 - height
                width: 4
                height: 4
                radius: 2
                color: Theme.inkSecondary
                Accessible.ignored: true
            }
            Text {
                id: itemText
                objectName: "whats-new-item"
                x: 14
                width: row.width - 14
                text: row.modelData
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                font: Theme.bodyFont
                lineHeightMode: Text.FixedHeight
                lineHeight: fontMetrics.height + 6.5
                color: Theme.ink
                linkColor: Theme.inkFill
                onLinkActivated: link => root.linkActivated(link)

                HoverHandler {
                    cursorShape: itemText.hoveredLink !== "" ? Qt.PointingHandCursor
                                                             : Qt.ArrowCursor
                }
            }
        }
    }
    FontMetrics {
        id: fontMetrics
        font: Theme.bodyFont
    }
}
