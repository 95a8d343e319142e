// The add preview's card: one row per recognised value, each with its label, its value and
// its note, a rule between rows; and while the calendar row is edited, its list of calendars
// placed where it fits, in the card or else in the window.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// function(calendarID): the calendar's dot colour, or undefined.
    property var dotColor: null
    /// While the calendar row is edited: its choices (calendarRow values) and the highlighted
    /// one.
    property var calendarChoices: []
    property int calendarChoice: -1
    /// The open row editor's kind; empty while none is open.
    property string editing: ""
    /// The last edit of the open row failed.
    property bool editFailed: false
    /// The views' state of the input: its rows, and the open row's editor.
    property InputViewState input: null
    /// The hosting window's content size, as last reported; invalid while unknown.
    property size hostWindowSize: Qt.size(-1, -1)

    /// A click on a row's value, by the row's kind.
    signal openRow(string kind)

    objectName: "preview-rows-card"
    implicitHeight: list.implicitHeight + 2

    HostWindowSizeReader {
        onSizeReported: size => root.hostWindowSize = size
    }
    Rectangle {
        anchors.fill: parent
        radius: 10
        antialiasing: true
        color: Theme.cellInMonth
        border.width: 1
        border.color: Theme.hairline
    }
    Column {
        id: list
        x: 1
        y: 1
        width: parent.width - 2
        Repeater {
            id: repeater
            model: root.input ? root.input.previewRows : null
            delegate: Column {
                id: entry
                required property var row
                required property string kind
                required property int index
                width: list.width
                // A new row fades in; a gone one goes at once.
                NumberAnimation {
                    id: entryFade
                    target: entry
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: Theme.fadeDuration
                    easing.type: Easing.OutQuad
                }
                Component.onCompleted: if (!AccessibilityEnvironment.systemReduceMotion) entryFade.start()
                Rectangle {
                    objectName: "input-row-divider"
                    visible: entry.index > 0
                    width: parent.width
                    height: 1
                    color: Theme.hairline
                }
                readonly property Item view: rowView
                PreviewRowView {
                    id: rowView
                    width: parent.width
                    row: entry.row
                    editing: root.editing
                    editFailed: root.editFailed
                    dotColor: root.dotColor
                    input: root.input
                    first: entry.index === 0
                    last: entry.index === repeater.count - 1
                    onOpen: root.openRow(entry.kind)
                }
            }
        }
    }

    // The calendar row, while its list is open.
    readonly property Item calendarRow: {
        if (editing !== "calendar") return null
        for (let i = 0; i < repeater.count; ++i) {
            const item = repeater.itemAt(i)
            if (item && item.kind === "calendar") return item
        }
        return null
    }
    readonly property var calendarPlacement: calendarRow
        ? PreviewCardRules.calendarPopup(
              Qt.rect(calendarRow.x + list.x, calendarRow.y + list.y, calendarRow.width,
                      calendarRow.height),
              calendarChoices.length, Qt.rect(0, 0, width, height), hostWindowSize,
              mapToItem(null, 0, 0))
        : null
    CalendarChoiceList {
        objectName: "input-calendar-choices"
        visible: root.calendarPlacement !== null
        x: visible ? root.calendarPlacement.x : 0
        y: visible ? (root.calendarPlacement.above
                      ? root.calendarPlacement.top + root.calendarPlacement.height - height
                      : root.calendarPlacement.top)
                   : 0
        choices: visible ? root.calendarChoices : []
        selected: root.calendarChoice
        dotColor: root.dotColor
    }
}
