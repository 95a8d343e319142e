// One time piece being edited: a real text field that holds keyboard focus, takes typed and
// composed characters and is an accessible spin box, but edits nothing itself. It shows
// `text`, always wholly selected, and hands typed text, keys, scrolls and accessibility
// steps to its owner.
import QtQuick
import Velmoran.Views

TextInput {
    id: root

    property string accessibilityLabel: ""
    property string accessibilityValue: ""
    /// function(key name): true when the owner handled the key.
    property var keyHandler: null
    readonly property alias composing: bridge.composing

    signal insert(string text)
    signal scroll(real deltaY, bool precise, bool momentum, bool ended)
    signal adjust(int step)

    font: Theme.timeDigitsFont
    color: Theme.ink
    horizontalAlignment: TextInput.AlignHCenter
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: false
    clip: true
    focus: true
    selectionColor: "transparent"
    selectedTextColor: Theme.ink

    Accessible.role: Accessible.SpinBox
    Accessible.name: accessibilityLabel
    Accessible.description: accessibilityValue
    Accessible.onIncreaseAction: root.adjust(1)
    Accessible.onDecreaseAction: root.adjust(-1)

    TimePieceFieldBridge {
        id: bridge
        target: root
        keyHandler: root.keyHandler
        onInserted: text => root.insert(text)
        onScrolled: (deltaY, precise, momentum, ended) => root.scroll(deltaY, precise, momentum, ended)
    }

    // A new text from the owner is shown wholly selected.
    onTextChanged: if (activeFocus) selectAll()
    Component.onCompleted: Qt.callLater(() => {
        root.forceActiveFocus()
        root.selectAll()
    })
}
