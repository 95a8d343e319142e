// One text field of the recurrence panel: a button showing its text, or, while the draft types
// in it, an edit box holding a key text field that takes the focus with the caret at the end.
import QtQuick
import Velmoran.Views

Item {
    id: root

    required property RecurrenceViewState calls
    /// "interval", "until" or "count".
    required property string field
    required property string text
    required property bool typing

    objectName: "recurrence-" + field + "-slot"
    implicitWidth: RecurrenceRules.fieldWidth(field)
    implicitHeight: typing ? editBox.implicitHeight : 28

    HoverButton {
        id: face

        visible: !root.typing
        objectName: visible ? "recurrence-" + root.field : ""
        width: root.width
        height: 28
        radius: Theme.controlRadius
        background: Theme.card
        Accessible.role: Accessible.Button
        Accessible.name: RecurrenceRules.fieldButtonLabel(root.field, root.text)
        Accessible.onPressAction: root.calls.openField(root.field)
        onClicked: root.calls.openField(root.field)

        Text {
            x: 8
            width: face.width - 16
            height: face.height
            verticalAlignment: Text.AlignVCenter
            text: root.text
            textFormat: Text.PlainText
            font: Theme.regular13Digits
            color: Theme.ink
            elide: Text.ElideRight
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.controlRadius
            antialiasing: true
            color: "transparent"
            border.width: 1
            border.color: Theme.cardBorder
        }
    }
    EditBox {
        id: editBox
        visible: root.typing
        width: root.width
        height: visible ? implicitHeight : 0
        Loader {
            active: root.typing
            anchors.fill: parent
            sourceComponent: KeyTextField {
                objectName: "recurrence-" + root.field
                text: root.text
                cursor: root.text.length
                font: Theme.regular13Digits
                accessibilityLabel: RecurrenceRules.fieldTypingLabel(root.field)
                keyHandler: (key, command) => root.calls.fieldKey(key, command)
                onEdited: text => {
                    // The model's own text coming back from the field is no typing.
                    if (text === root.text) return
                    root.calls.typeText(root.field, text)
                    // The model keeps only what it reads; the field shows that, caret at the end.
                    if (input.text !== root.text) {
                        input.text = root.text
                        input.cursorPosition = root.text.length
                    }
                }
                Component.onCompleted: input.forceActiveFocus()
            }
        }
    }
}
