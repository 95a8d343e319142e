// The link of the link row in view mode: a web address as an underlined button that opens the
// browser, any other address as plain text that does nothing.
import QtQuick
import Velmoran.Views

Item {
    id: root

    required property DetailViewState view
    required property detailFieldRow row

    implicitHeight: row.web ? link.implicitHeight : plain.implicitHeight
    height: implicitHeight

    Item {
        id: link
        objectName: "detail-url-link"
        visible: root.row.web
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight
        width: implicitWidth
        height: implicitHeight
        Accessible.role: Accessible.Link
        Accessible.name: root.row.linkText + ", 브라우저에서 열기"
        Accessible.ignored: !visible
        Accessible.onPressAction: root.view.openLink()
        Row {
            id: label
            spacing: 2
            Text {
                id: linkText
                width: Math.min(implicitWidth, root.width - arrow.implicitWidth - 2)
                text: root.row.linkText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.bodyFont
                color: Theme.inkFill
                DividerLine {
                    y: linkText.baselineOffset
                    width: linkText.width
                    color: Theme.inkFill
                }
            }
            Text {
                id: arrow
                text: "↗"
                font: Theme.bodyFont
                color: Theme.inkFill
                Accessible.ignored: true
            }
        }
        TextButtonHitArea { onAction: root.view.openLink() }
        HelpTip { text: root.row.link }
    }
    Text {
        id: plain
        objectName: "detail-url-text"
        visible: !root.row.web
        width: root.width
        text: root.row.linkText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Theme.bodyFont
        color: Theme.ink
    }
}
