// The panel's one-line input row: an add mark, the field over the greeting, the paste chip
// while pasted lines wait, and the floating input's hot-key hint. Every edit, caret move,
// key and paste goes to the panel's input session; the row shows that session's state and
// decides nothing about the line itself.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The application state.
    property var appState: null
    /// The field holds the keyboard focus; drives the focus ring only.
    property bool focused: false
    readonly property MenuBarInputState input: MenuBarInputState { appState: root.appState }
    readonly property var session: input.session

    objectName: "input-row"
    implicitHeight: 38
    height: 38

    AnalysisFieldBackground {
        anchors.fill: parent
        radius: Theme.popoverRadius
        fill: Theme.card
        active: root.session ? root.session.isAnalyzing : false
    }

    Row {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 8

        SystemSymbol {
            objectName: "input-add-icon"
            anchors.verticalCenter: parent.verticalCenter
            name: "plus.circle"
            size: 16
            color: Theme.inkSecondary
        }

        Item {
            id: textArea
            width: row.width - x - (chip.visible ? chip.width + row.spacing : 0)
                   - (hint.visible ? hint.width + row.spacing : 0)
            height: row.height

            Text {
                objectName: "input-greeting"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                visible: field.text.length === 0
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.bodyFont
                color: Theme.inkSecondary
                text: root.session ? root.session.greeting : ""
                Accessible.ignored: true
            }

            KeyTextField {
                id: field
                objectName: "nl-input"
                anchors.fill: parent
                font: Theme.bodyFont
                text: root.session ? root.session.text : ""
                cursor: root.session ? root.session.cursor : 0
                focusToken: root.session ? root.session.inputFocusToken : 0
                accessibilityLabel: root.input.fieldLabel
                keyHandler: (key, command) => root.input.key(key, command)
                pasteHandler: text => root.input.paste(text)
                onEdited: (text, caret, composing) => root.input.edit(text, caret, composing)
                onSelectionMoved: caret => root.input.moveCaret(caret)
                onFocusReported: focused => root.focused = focused
            }
            // On the field's own text input, watching only: the field keeps its own handling
            // of each click.
            TapHandler {
                parent: field.input
                gesturePolicy: TapHandler.DragThreshold
                grabPermissions: PointerHandler.ApprovesTakeOverByAnything
                onTapped: root.input.fieldTapped()
            }
        }

        PasteChip {
            id: chip
            anchors.verticalCenter: parent.verticalCenter
            visible: count >= 1
            session: root.session
        }

        Rectangle {
            id: hint
            objectName: "input-shortcut"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.input.hotKeyHint !== ""
            width: hintText.implicitWidth + 12
            height: hintText.implicitHeight + 4
            radius: 4
            antialiasing: true
            color: Theme.keyCap
            border.width: 1
            border.color: Theme.cardBorder

            Text {
                id: hintText
                anchors.centerIn: parent
                textFormat: Text.PlainText
                font: Theme.medium11
                color: Theme.inkSecondary
                text: root.input.hotKeyHint
            }
        }
    }

    AnalysisFieldBorder {
        radius: Theme.popoverRadius
        normalColor: Theme.cardBorder
        active: root.session ? root.session.isAnalyzing : false
    }

    Rectangle {
        objectName: "input-focus-ring"
        anchors.fill: parent
        anchors.margins: -3
        visible: root.focused
        radius: Theme.popoverRadius + 3
        antialiasing: true
        color: "transparent"
        border.width: 3
        border.color: root.palette.highlight
        Accessible.ignored: true
    }
}
