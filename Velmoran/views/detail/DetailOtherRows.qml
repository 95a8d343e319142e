// The rows under the body's divider, each only while it has something to show: location,
// link, the saved alarms, the app's own reminder (always), the attendees and the note. The location, link and note rows turn
// into their editors while the draft's focus is on them.
import QtQuick
import Velmoran.Views

Column {
    id: root

    required property DetailViewState view
    required property real labelWidth
    readonly property detailBodyFacts body: view.body

    spacing: 6

    DetailFieldRowView {
        visible: root.body.location.shown
        width: root.width
        view: root.view
        field: "location"
        row: root.body.location
        label: "장소"
        labelWidth: root.labelWidth
        valueLines: 2
        editor: lineEditor
    }
    DetailFieldRowView {
        visible: root.body.url.shown
        width: root.width
        view: root.view
        field: "url"
        row: root.body.url
        label: "URL"
        labelWidth: root.labelWidth
        editor: lineEditor
        valueView: root.body.url.link !== "" ? urlValue : null
    }
    DetailInfoRow {
        objectName: "detail-row-alert"
        visible: root.body.alertText !== ""
        width: root.width
        label: "알림"
        labelWidth: root.labelWidth
        Text {
            width: parent.width
            text: root.body.alertText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodyFont
            color: Theme.ink
            Accessible.ignored: !visible
        }
    }
    DetailAppAlertRow {
        width: root.width
        view: root.view
        labelWidth: root.labelWidth
    }
    DetailInfoRow {
        objectName: "detail-row-attendees"
        visible: root.body.attendeeSummary !== ""
        width: root.width
        label: "참석자"
        labelWidth: root.labelWidth
        DetailAttendeesValue {
            width: parent.width
            view: root.view
        }
        DetailStopRing { stop: "attendees"; currentStop: root.view.currentStop }
    }
    DetailFieldRowView {
        visible: root.body.note.shown
        width: root.width
        view: root.view
        field: "note"
        row: root.body.note
        label: "메모"
        labelWidth: root.labelWidth
        editor: noteEditor
        valueView: noteValue
    }

    Component {
        id: urlValue
        DetailURLValue {
            view: root.view
            row: root.body.url
        }
    }
    Component {
        id: noteValue
        DetailNoteValue {
            view: root.view
            notes: root.body.note.text
            expanded: root.body.notesExpanded
            overflow: root.body.notesOverflow
        }
    }
    // The one-line editor of the location or the link; `location` tells which.
    Component {
        id: lineEditor
        DetailInput {
            id: box
            readonly property bool location: root.body.location.editing
            readonly property string value: location ? root.body.location.text : root.body.url.text
            KeyTextField {
                objectName: box.location ? "detail-edit-location" : "detail-edit-url"
                anchors.fill: parent
                text: box.value
                cursor: box.value.length
                font: Theme.bodyFont
                accessibilityLabel: box.location ? "장소 고치기" : "URL 고치기"
                keyHandler: (key, command) => root.view.editKey(key, command)
                onEdited: text => box.location ? root.view.setLocation(text) : root.view.setURL(text)
            }
        }
    }
    Component {
        id: noteEditor
        DetailInput {
            boxHeight: root.body.note.editorHeight
            KeyTextView {
                objectName: "detail-edit-note"
                y: 5
                width: parent.width
                height: parent.height - 10
                text: root.body.note.text
                font: Theme.bodyFont
                accessibilityLabel: "메모 고치기"
                keyHandler: (key, command) => root.view.editKey(key, command)
                onEdited: text => root.view.setNotes(text)
            }
        }
    }
}
