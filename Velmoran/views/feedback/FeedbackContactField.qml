// The feedback form's reply address: one line on the field fill with a hairline edge, its
// prompt while empty. It shows the model's value and hands every edit to it; while sending it
// is dimmed and inert.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

T.TextField {
    id: root

    required property FeedbackForm form
    /// function(event): the owner's look at a key before the field takes it.
    property var keyHandler: null

    objectName: "feedback-contact"
    height: 28
    leftPadding: 8
    rightPadding: 8
    verticalAlignment: TextInput.AlignVCenter
    font: Theme.bodyFont
    color: Theme.ink
    selectByMouse: true
    enabled: !form.sending
    opacity: form.sending ? 0.4 : 1
    Accessible.name: "답장 받을 이메일, 선택"
    Keys.onPressed: event => { if (keyHandler) keyHandler(event) }
    // The model may cut what was typed: the field then shows the model's value.
    onTextChanged: {
        if (text === form.contact) return
        form.contact = text
        if (text !== form.contact) text = form.contact
    }
    Component.onCompleted: text = form.contact

    Connections {
        target: root.form
        function onContactChanged() {
            if (root.text !== root.form.contact) root.text = root.form.contact
        }
    }

    background: Box {

        Text {
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: root.text.length === 0 && root.preeditText.length === 0
            text: "답장 받을 이메일 (선택)"
            textFormat: Text.PlainText
            font: Theme.bodyFont
            color: Theme.inkSecondary
            Accessible.ignored: true
        }
    }
}
