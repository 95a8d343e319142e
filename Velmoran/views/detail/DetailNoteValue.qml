// The notes in view mode: at most four lines until "더 보기" shows them all; a click on the
// text starts editing them where the card allows it.
import QtQuick
import Velmoran.Views

Column {
    id: root

    required property DetailViewState view
    required property string notes
    required property bool expanded
    required property bool overflow

    spacing: 4

    Text {
        objectName: "detail-value-note"
        width: root.width
        text: root.notes
        textFormat: Text.PlainText
        font: Theme.bodyFont
        color: Theme.ink
        wrapMode: Text.Wrap
        maximumLineCount: root.expanded ? 1000000 : 4
        elide: Text.ElideRight
        Accessible.role: root.view.canEdit ? Accessible.Button : Accessible.StaticText
        Accessible.name: "메모, " + root.notes
        Accessible.ignored: !visible
        Accessible.onPressAction: root.view.beginFieldEdit("note")
        MouseArea {
            anchors.fill: parent
            onClicked: root.view.beginFieldEdit("note")
        }
    }
    Text {
        id: more
        objectName: "detail-note-more"
        visible: root.overflow
        text: "더 보기"
        textFormat: Text.PlainText
        font: Theme.regular12
        color: Theme.inkFill
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.ignored: !visible
        Accessible.onPressAction: root.view.expandNotes()
        DividerLine {
            y: more.baselineOffset
            width: more.implicitWidth
            color: Theme.inkFill
        }
        TextButtonHitArea { onAction: root.view.expandNotes() }
    }
}
