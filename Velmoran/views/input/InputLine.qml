// The field of a one-line input, the panel's and the floating window's: the greeting while
// the line is empty, and the field whose every edit, caret move, key, paste and click goes to
// the input's views state. The row around it (marks, chip, badges) is the owner's.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The views' state of the input the field edits.
    required property InputViewState input
    /// The font of the field and of its greeting.
    property font font: Theme.bodyFont
    /// The greeting shows: by default while the field is empty.
    property bool greetingShown: field.text.length === 0
    /// The field's and the greeting's accessibility identifiers.
    property string fieldName
    property string greetingName
    /// The session the field shows: by default the input's own.
    property InputSession session: input.session

    /// The field gained (true) or lost the keyboard focus.
    signal focusReported(bool focused)

    // The greeting in an item of its own that never hides: one that shows or hides before the
    // field would have the scene graph put the field's nodes back with each key that empties
    // the line or types its first character.
    Item {
        anchors.fill: parent

        Text {
            objectName: root.greetingName
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            visible: root.greetingShown
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: root.font
            color: Theme.inkSecondary
            text: root.session ? root.session.field.greeting : ""
            Accessible.ignored: true
        }
    }

    KeyTextField {
        id: field
        objectName: root.fieldName
        anchors.fill: parent
        font: root.font
        text: root.session ? root.session.field.text : ""
        cursor: root.session ? root.session.field.cursor : 0
        focusToken: root.session ? root.session.field.inputFocusToken : 0
        accessibilityLabel: root.input.fieldLabel
        // Tab around the window's controls comes back to the line.
        tabStop: true
        keyHandler: (key, command) => root.input.key(key, command)
        pasteHandler: text => root.input.paste(text)
        onEdited: (text, caret, composing) => root.input.edit(text, caret, composing)
        onSelectionMoved: caret => root.input.moveCaret(caret)
        onFocusReported: focused => root.focusReported(focused)
        onFocusedFromBehind: root.input.focusedFromBehind()
    }
    // On the field's own text input, watching only: the field keeps its own handling of each
    // click.
    TapHandler {
        parent: field.input
        gesturePolicy: TapHandler.DragThreshold
        grabPermissions: PointerHandler.ApprovesTakeOverByAnything
        onTapped: root.input.fieldTapped()
    }
}
