// The chip beside a one-line input while lines of a multi-line paste wait behind the first:
// how many, and a button that drops them. The button is one of the input's tab stops: the
// keyboard focus follows the session's stop, and its Tab, Shift-Tab and Escape go to the
// session.
import QtQuick
import Velmoran.Views

Rectangle {
    id: root

    /// The input session whose waiting lines the chip shows.
    property InputSession session: null
    /// The waiting lines that are not blank.
    property int count: stops.pastedCount
    readonly property bool clearFocused: clear.activeFocus
    readonly property string countText: "+" + count + "줄"

    objectName: "paste-chip"
    implicitWidth: row.implicitWidth
    implicitHeight: 24
    width: implicitWidth
    height: implicitHeight
    radius: Theme.controlRadius
    antialiasing: true
    color: Theme.hoverTint
    Accessible.role: Accessible.Grouping
    Accessible.name: countText + ", 붙인 글 전체가 일정에 쓰여요"
    // With no lines waiting the chip is hidden, and out of the reader's way.
    Accessible.ignored: !visible

    InputStopControl {
        id: stops
        session: root.session
    }
    // The keyboard focus follows the session's stop onto the button, and off it: a Tab into
    // the preview leaves the button, or Space would still drop the lines.
    Connections {
        target: stops.session ? stops.session.field : null
        ignoreUnknownSignals: true
        function onTabStopChanged() {
            if (stops.tabStop === InputStopControl.Stop.ChipClear)
                clear.forceActiveFocus()
            else if (clear.activeFocus)
                clear.focus = false
        }
    }

    HelpTip {
        text: "붙인 글 전체가 일정에 쓰여요"
    }

    Row {
        id: row
        height: parent.height

        Text {
            objectName: "paste-chip-count"
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 6
            textFormat: Text.PlainText
            maximumLineCount: 1
            font: Theme.hintFont
            color: Theme.inkSecondary
            text: root.countText
        }

        Item {
            id: clear
            objectName: "paste-chip-clear"
            width: 24
            height: 24
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: "나머지 줄 버리기"
            Accessible.ignored: !visible
            Accessible.onPressAction: stops.discardPastedRest()

            onActiveFocusChanged: if (!activeFocus) stops.focusLost(InputStopControl.Stop.ChipClear)
            Keys.onTabPressed: event => event.accepted = stops.key(InputStopControl.Stop.ChipClear, "tab")
            Keys.onBacktabPressed: event => event.accepted = stops.key(InputStopControl.Stop.ChipClear, "backtab")
            Keys.onEscapePressed: event => event.accepted = stops.key(InputStopControl.Stop.ChipClear, "escape")
            Keys.onSpacePressed: stops.discardPastedRest()
            Keys.onReturnPressed: stops.discardPastedRest()

            SystemSymbol {
                anchors.centerIn: parent
                name: "xmark"
                size: 9
                color: Theme.inkSecondary
            }
            Rectangle {
                anchors.fill: parent
                radius: Theme.controlRadius
                color: "transparent"
                border.width: clear.activeFocus ? 2 : 0
                border.color: palette.highlight
                Accessible.ignored: true
            }
            MouseArea {
                anchors.fill: parent
                onClicked: stops.discardPastedRest()
            }
        }
    }
}
