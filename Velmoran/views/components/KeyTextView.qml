// The note editor: Return breaks the line; Ctrl+Return, Tab, Shift+Tab and Escape go to the
// owner's `keyHandler` first. It takes focus when shown, with the caret after the last
// character. `textHeight(width)` is the height it should have: three to eight lines.
import QtQuick
import Velmoran.Views

Flickable {
    id: root

    property string text: ""
    property font font: Theme.bodyFont
    property string accessibilityLabel: ""
    /// function(key, command): true when the owner handled the key.
    property var keyHandler: null
    readonly property alias editor: editor

    signal edited(string text)

    function textHeight(width) {
        return bridge.textHeight(editor.text, root.font, width)
    }

    clip: true
    contentWidth: width
    contentHeight: editor.implicitHeight
    boundsBehavior: Flickable.StopAtBounds

    TextEdit {
        id: editor
        width: root.width
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        font: root.font
        color: Theme.ink
        padding: 0
        Accessible.name: root.accessibilityLabel
        Accessible.role: Accessible.EditableText
        onTextChanged: if (!bridge.composing) root.edited(text)
    }

    KeyTextBridge {
        id: bridge
        target: editor
        multiLine: true
        cursor: 2147483647
        keyHandler: root.keyHandler
    }

    Component.onCompleted: {
        editor.text = root.text
        bridge.focusToken = 1
    }
    onTextChanged: bridge.syncText(root.text, 0)
}
