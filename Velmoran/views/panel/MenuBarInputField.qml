// The panel's one-line input row: an add mark, the field over the greeting, the paste chip
// while pasted lines wait, and the floating input's hot-key hint. Every edit, caret move,
// key and paste goes to the panel's input session; the row shows that session's state and
// decides nothing about the line itself.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The panel input's views' state, one for the panel's window.
    required property MenuBarInputState input
    /// The field holds the keyboard focus; drives the focus ring only.
    property bool focused: false
    readonly property InputSession session: input.session

    objectName: "input-row"
    implicitHeight: 38
    height: 38

    AnalysisFieldBackground {
        anchors.fill: parent
        radius: Theme.popoverRadius
        fill: Theme.card
        active: root.session ? root.session.modelStep.isAnalyzing : false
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

            InputLine {
                anchors.fill: parent
                input: root.input
                font: Theme.bodyFont
                fieldName: "nl-input"
                greetingName: "input-greeting"
                onFocusReported: focused => root.focused = focused
            }
        }

        PasteChip {
            id: chip
            anchors.verticalCenter: parent.verticalCenter
            visible: count >= 1
            session: root.session
        }

        KeyCap {
            id: hint
            objectName: "input-shortcut"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.input.hotKeyHint !== ""
            Accessible.ignored: !visible
            font: Theme.medium11
            text: root.input.hotKeyHint
        }
    }

    AnalysisFieldBorder {
        radius: Theme.popoverRadius
        normalColor: Theme.cardBorder
        active: root.session ? root.session.modelStep.isAnalyzing : false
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
