// One calendar of a pick list: its mark, its name with the typed part in semibold, an
// optional short note that never cuts, on the highlighted row a trailing hint, and at the
// end a check on the calendar in effect.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property string calendarID: ""
    property string title: ""
    /// What the user typed: as many leading characters of the title are emphasised.
    property string typed: ""
    property bool showsHash: false
    property bool selected: false
    /// The hint at the end of the highlighted row.
    property string trailing: ""
    /// function(calendarID): the calendar's dot colour, or undefined.
    property var dotColor: null
    /// A short note after the title; empty for none.
    property string note: ""
    /// The calendar in effect: a check at the row's end.
    property bool checked: false

    implicitWidth: 200
    implicitHeight: 32

    Rectangle {
        anchors.fill: parent
        radius: Theme.controlRadius
        antialiasing: true
        color: root.selected ? Theme.selectionFill : "transparent"
        IncreasedContrastBorder {
            radius: Theme.controlRadius
            borderColor: Theme.ink
            borderEnabled: root.selected
        }
    }
    CalendarMark {
        id: mark
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        calendarID: root.calendarID
        color: root.dotColor ? root.dotColor(root.calendarID) : undefined
        size: 9
    }
    Text {
        id: titleText
        objectName: "calendar-option-title"
        x: mark.x + mark.width + 7
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, root.width - x - 8 - (noteText.visible ? noteText.implicitWidth + 7 : 0)
                        - 4 - (hint.visible ? hint.implicitWidth : 0)
                        - (check.visible ? check.width + 6 : 0))
        // Escaped in C++: only the emphasis is markup.
        textFormat: Text.StyledText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: Theme.bodyFont
        color: Theme.ink
        text: InputViewRules.typedTitle(root.title, root.typed, root.showsHash)
    }
    Text {
        id: noteText
        x: titleText.x + titleText.width + 7
        anchors.verticalCenter: parent.verticalCenter
        visible: root.note.length > 0
        textFormat: Text.PlainText
        font: Theme.medium11
        color: Theme.inkSecondary
        text: root.note
    }
    SystemSymbol {
        id: check
        objectName: "calendar-option-check"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        visible: root.checked
        name: "checkmark"
        size: 11
        color: Theme.ink
    }
    Text {
        id: hint
        anchors.right: check.visible ? check.left : parent.right
        anchors.rightMargin: check.visible ? 6 : 8
        anchors.verticalCenter: parent.verticalCenter
        visible: root.selected
        textFormat: Text.PlainText
        font: Theme.medium11
        color: Theme.inkSecondary
        text: root.trailing
    }
}
