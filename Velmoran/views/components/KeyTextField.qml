// The one-line field every typed line passes through. The owner sets `text`, `cursor` and
// `focusToken`, gets `edited`, `selectionMoved` and `focusReported`, and may handle keys
// (`keyHandler`) and rewrite inserted text with a line break (`pasteHandler`) first.
import QtQuick
import Velmoran.Views

FocusScope {
    id: root

    property string text: ""
    property int cursor: 0
    property font font: Theme.inputFont
    property int focusToken: 0
    property string accessibilityLabel: ""
    /// The field is a stop of the window's Tab order.
    property bool tabStop: false
    /// function(key, command): true when the owner handled the key.
    property var keyHandler: null
    /// function(text): the text to insert instead, or null.
    property var pasteHandler: null
    readonly property alias input: input
    readonly property alias composing: bridge.composing

    signal edited(string text, int caret, bool composing)
    signal selectionMoved(int caret)
    signal focusReported(bool focused)
    /// Shift+Tab brought the keyboard in from the control after the field.
    signal focusedFromBehind()

    implicitHeight: input.implicitHeight
    implicitWidth: input.implicitWidth

    TextInput {
        id: input
        anchors.fill: parent
        focus: true
        activeFocusOnTab: root.tabStop
        clip: true
        font: root.font
        color: Theme.ink
        verticalAlignment: TextInput.AlignVCenter
        Accessible.name: root.accessibilityLabel
        Accessible.role: Accessible.EditableText
        onActiveFocusChanged: root.focusReported(activeFocus)
    }

    KeyTextBridge {
        id: bridge
        target: input
        multiLine: false
        cursor: root.cursor
        keyHandler: root.keyHandler
        pasteHandler: root.pasteHandler
        onEdited: (text, caret, composing) => root.edited(text, caret, composing)
        onSelectionMoved: caret => root.selectionMoved(caret)
        onFocusedFromBehind: root.focusedFromBehind()
    }

    Component.onCompleted: {
        input.text = root.text
        bridge.focusToken = root.focusToken
    }
    onTextChanged: bridge.syncText(root.text, root.cursor)
    onFocusTokenChanged: bridge.focusToken = root.focusToken
}
