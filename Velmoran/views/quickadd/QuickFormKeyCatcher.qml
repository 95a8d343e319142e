// An invisible one-line field that holds the keys while a control without a text field has the
// form's focus (the calendar list, the all-day switch). Its text is cleared after each change,
// so each typed space counts once.
import QtQuick
import Velmoran.Views

Loader {
    id: root

    required property QuickFormViewState quick
    required property string rowName
    required property string label

    width: 1
    height: 1
    sourceComponent: KeyTextField {
        id: field
        objectName: "quick-form-" + root.rowName + "-keys"
        width: 1
        height: 1
        opacity: 0.01
        font.pixelSize: 1
        focusToken: root.quick.form.fieldFocusToken
        accessibilityLabel: root.label + " 키 입력"
        Accessible.ignored: true
        keyHandler: (key, command) => root.quick.key(key, command)
        onEdited: text => {
            field.input.clear()
            root.quick.catcherEdited(root.rowName, text)
        }
    }
}
