// The open row's editor, in place of its value: a one-line field, the notes' field of three
// to eight lines, or the time row's pieces; beside it the pieces' warning and the note of an
// unreadable text. It holds nothing: text, cursor, focus and pieces are the session's, and
// every edit, key and click goes back to it.
import QtQuick
import Velmoran.Views

Row {
    id: root

    /// The views' state of the input whose row is edited.
    required property InputViewState input
    /// The room the editor and its notes share.
    property real availableWidth: 240
    readonly property shownRowEdit edit: input.rowEdit
    /// The edited row is the title's (typed, so that the comparison is checked).
    readonly property int rowKind: edit.rowKind
    readonly property bool editsTitle: rowKind === InputKinds.PreviewRow.Title
    /// The active hour or minute piece's frame in the scene; undefined while none is open.
    readonly property var pieceFrame: pieces.visible ? pieces.activeFrame : undefined
    /// The time pieces, whose scroll the card's time picker shares.
    readonly property alias timePieces: pieces

    objectName: "input-row-editor"
    spacing: 8

    // The field's share of the row: what the notes beside it leave.
    readonly property real fieldWidth: Math.max(60, availableWidth
        - (timeWarning.visible ? timeWarning.width + spacing : 0)
        - (unreadable.visible ? unreadable.width + spacing : 0))

    Box {
        objectName: "input-row-edit-line"
        visible: root.edit.editor === InputKinds.Editor.Line
        anchors.verticalCenter: parent.verticalCenter
        width: root.fieldWidth
        height: 28
        Loader {
            x: 8
            width: parent.width - 16
            height: parent.height
            active: parent.visible
            sourceComponent: KeyTextField {
                objectName: "input-row-edit"
                text: root.edit.text
                cursor: root.edit.cursor
                focusToken: root.edit.focusToken
                font: root.editsTitle ? Theme.rowTitle : Theme.timeDigitsFont
                accessibilityLabel: root.edit.label
                keyHandler: (key, command) => root.input.key(key, command)
                onEdited: text => root.input.editRowText(text)
            }
        }
    }

    Item {
        visible: root.edit.editor === InputKinds.Editor.Notes
        width: root.fieldWidth
        height: visible ? notesBox.height + 12 : 0
        Box {
            id: notesBox
            objectName: "input-row-edit-notes"
            y: 6
            width: parent.width
            height: (notesLoader.item ? notesLoader.item.textHeight(340) : 0) + 10
            Loader {
                id: notesLoader
                x: 8
                y: 5
                width: parent.width - 16
                height: parent.height - 10
                active: notesBox.visible
                sourceComponent: KeyTextView {
                    objectName: "input-row-edit"
                    text: root.edit.text
                    font: Theme.timeDigitsFont
                    accessibilityLabel: "메모 고치기"
                    keyHandler: (key, command) => root.input.key(key, command)
                    onEdited: text => root.input.editRowText(text)
                }
            }
        }
    }

    TimePiecesRow {
        id: pieces
        visible: root.edit.editor === InputKinds.Editor.Pieces
        anchors.verticalCenter: parent.verticalCenter
        start: root.edit.start
        end: root.edit.end
        timeZone: root.edit.timeZone
        uses24Hour: root.edit.uses24Hour
        activePart: visible ? root.edit.activePart : ""
        activePiece: root.edit.activePiece
        pendingDigits: root.edit.pendingDigits
        warning: root.edit.timeWarning.length > 0
        idPrefix: "input-row-edit"
        placeAbove: false
        floating: false
        hidesSameEndPeriod: false
        visibleRows: 7
        showsPanel: false
        partSpacing: 6
        pieceWidth: 21
        showsFooter: true
        keyHandler: name => root.input.timePieceKey(name)
        onSelect: (part, piece) => root.input.selectTimePiece(part, piece)
        onInsert: text => root.input.insertTimePieceText(text)
        onStep: steps => root.input.stepTimePiece(steps)
    }

    NoteView {
        id: timeWarning
        objectName: "preview-time-warning"
        visible: root.edit.editor === InputKinds.Editor.Pieces && root.edit.timeWarning.length > 0
        anchors.verticalCenter: parent.verticalCenter
        level: 2
        text: root.edit.timeWarning
    }
    NoteView {
        id: unreadable
        objectName: "input-row-unreadable"
        visible: root.edit.failed
        anchors.verticalCenter: parent.verticalCenter
        level: 2
        text: "읽지 못했어요"
    }
}
