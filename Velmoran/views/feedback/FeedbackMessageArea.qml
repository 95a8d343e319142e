// The form's message: a multi-line editor on the field fill, its border 2 points of ink while
// focused, the kind's placeholder while empty and the counter from 1600 characters on. It
// shows the model's text and hands every edit to it; while sending it is dimmed and inert.
import QtQuick
import Velmoran.Views

Rectangle {
    id: root

    required property FeedbackForm form
    /// function(event): the owner's look at a key before the editor takes it.
    property var keyHandler: null

    height: 128
    radius: Theme.controlRadius
    color: Theme.card
    border.width: editor.activeFocus ? 2 : 1
    border.color: editor.activeFocus ? Theme.inkFill : Theme.cardBorder
    opacity: form.sending ? 0.4 : 1

    Flickable {
        id: scroller
        x: 6
        y: 6
        width: parent.width - 12
        height: parent.height - 12
        clip: true
        contentWidth: width
        contentHeight: editor.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        TextEdit {
            id: editor
            objectName: root.form.ids.field
            width: scroller.width
            focus: true
            enabled: !root.form.sending
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            font: Theme.bodyFont
            color: Theme.ink
            selectByMouse: true
            Accessible.role: Accessible.EditableText
            Accessible.name: root.form.fieldLabel
            Keys.onPressed: event => { if (root.keyHandler) root.keyHandler(event) }
            // The model may cut what was typed: the editor then shows the model's text.
            onTextChanged: {
                if (text === root.form.text) return
                root.form.text = text
                if (text !== root.form.text) text = root.form.text
            }
            onCursorRectangleChanged: {
                if (cursorRectangle.y < scroller.contentY) scroller.contentY = cursorRectangle.y
                const below = cursorRectangle.y + cursorRectangle.height - scroller.height
                if (below > scroller.contentY) scroller.contentY = below
            }
            Component.onCompleted: text = root.form.text
        }
    }
    Connections {
        target: root.form
        function onTextChanged() {
            if (editor.text !== root.form.text) editor.text = root.form.text
        }
    }
    Text {
        x: 11
        y: 6
        visible: root.form.text.length === 0
        text: root.form.placeholder
        textFormat: Text.PlainText
        font: Theme.bodyFont
        color: Theme.inkSecondary
        Accessible.ignored: true
    }
    Text {
        objectName: root.form.ids.counter
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        opacity: root.form.counterShown ? 1 : 0
        text: root.form.counterText
        textFormat: Text.PlainText
        font: Theme.hintDigitsFont
        color: Theme.inkSecondary
        Accessible.ignored: !root.form.counterShown
        Accessible.name: text
    }
}
