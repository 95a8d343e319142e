// A value of the quick-add form that a click edits: the value as a button, or while the form's
// focus is on it the edit field with the model's text. It keeps nothing.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

Item {
    id: root

    required property QuickFormViewState quick
    /// The focus that edits this value, a QuickFormKinds.Focus: Title, DateStart or DateEnd.
    required property int focusValue
    /// The row's name, which builds identifiers.
    required property string rowName
    property string text
    property string placeholder
    property string spokenLabel
    property bool semibold: false

    readonly property bool editing: quick.form.focus === focusValue

    implicitWidth: editing ? 88 : label.implicitWidth
    implicitHeight: 40

    T.Button {
        objectName: "quick-form-" + root.rowName + "-value"
        visible: !root.editing
        width: root.width
        height: Math.max(28, label.implicitHeight)
        anchors.verticalCenter: parent.verticalCenter
        hoverEnabled: true
        Accessible.name: root.spokenLabel + ", " + label.text + ", 고치기"
        background: null
        contentItem: Text {
            id: label
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            font: root.semibold ? Theme.semibold13 : Theme.medium13Digits
            color: root.text.length > 0 ? Theme.ink : Theme.inkSecondary
            text: root.text.length > 0 ? root.text : root.placeholder
        }
        HelpTip { text: "눌러서 고치기" }
        onClicked: root.quick.focusField(root.focusValue)
    }
    Loader {
        active: root.editing
        width: root.width
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: EditBox {
            KeyTextField {
                objectName: "quick-form-" + root.rowName + "-edit"
                anchors.fill: parent
                text: root.quick.form.editText
                cursor: root.quick.form.editText.length
                font: Theme.semibold13
                focusToken: root.quick.form.fieldFocusToken
                accessibilityLabel: root.spokenLabel + " 고치기"
                keyHandler: (key, command) => root.quick.key(key, command)
                onEdited: text => root.quick.editText(text)
            }
        }
    }
}
