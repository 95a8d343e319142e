// A location, link or note row under the divider: the label with the changed mark, then the
// value: the field's editor while its draft focus is there, the link to open for a readable
// address in view mode, otherwise the text, which a click turns into the editor. The link
// row's warning sits under the value, lined up with it.
import QtQuick
import Velmoran.Views

Column {
    id: root

    required property DetailViewState view
    /// "location", "url" or "note".
    required property string field
    required property detailFieldRow row
    required property string label
    required property real labelWidth
    /// The value's view in place of the plain text (the link, the note).
    property Component valueView: null
    /// The editor in place of the value while the field is focused.
    required property Component editor
    /// The most lines the plain text takes.
    property int valueLines: 1

    objectName: "detail-row-" + field
    spacing: 2
    Accessible.role: Accessible.Grouping
    Accessible.name: label
    Accessible.ignored: !visible

    Row {
        width: root.width
        Text {
            width: root.labelWidth
            text: root.label
            textFormat: Text.PlainText
            font: Theme.regular12
            color: Theme.inkSecondary
            Accessible.ignored: true
            DetailChangedMark { changed: root.row.changed }
        }
        Loader {
            width: root.width - root.labelWidth
            sourceComponent: root.row.editing ? root.editor
                           : root.valueView !== null ? root.valueView : plainValue
        }
    }
    DetailRowNote {
        visible: root.row.warning !== ""
        x: root.labelWidth
        width: root.width - root.labelWidth
        level: DetailKinds.NoteLevel.Warning
        text: root.row.warning
        identifier: "detail-warning-" + root.field
    }

    DetailStopRing { stop: root.field; currentStop: root.view.currentStop }

    Component {
        id: plainValue
        Text {
            objectName: "detail-value-" + root.field
            text: root.row.text
            textFormat: Text.PlainText
            font: Theme.bodyFont
            color: Theme.ink
            wrapMode: Text.Wrap
            maximumLineCount: root.valueLines
            elide: Text.ElideRight
            Accessible.role: root.view.canEdit ? Accessible.Button : Accessible.StaticText
            Accessible.name: root.label + ", " + root.row.text
            Accessible.ignored: !visible
            Accessible.onPressAction: root.view.beginFieldEdit(root.field)
            MouseArea {
                anchors.fill: parent
                onClicked: root.view.beginFieldEdit(root.field)
            }
        }
    }
}
