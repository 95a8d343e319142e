// The add preview's card: one row per recognised value, each with its label, its value and
// its note, a rule between rows; and while the calendar row is edited, its list of calendars,
// or while the time row's hour or minute is, its time picker, each placed where it fits, in
// the card or else in the window.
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
    // The space the rows report their frames in.
    property string frameSpace: "preview-card"
    implicitHeight: list.implicitHeight + 2

    HostWindowSizeReader {
        onSizeReported: size => root.hostWindowSize = size
    }
    // The card's own frame in the window, kept current as anything above it moves.
    PanelFrame { id: cardFrame }
    Rectangle {
        anchors.fill: parent
        radius: Theme.cardRadius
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
                function appear() {
                    if (!AccessibilityEnvironment.systemReduceMotion) entryFade.restart()
                }
                Component.onCompleted: appear()
                // The next reading ends a fade-in under way at once, as it does the row's own.
                Connections {
                    target: root.input
                    enabled: entryFade.running
                    function onPreviewChanged() { entryFade.complete() }
                }
                // The rows stay while the card shows no add; shown again, they come in as new
                // rows do.
                Connections {
                    target: root
                    function onVisibleChanged() {
                        if (!root.visible) return
                        entry.appear()
                        rowView.appear()
                    }
                }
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

    // The row view of `kind` while its editor is open; null otherwise.
    function editedRow(kind) {
        if (editing !== kind) return null
        for (let i = 0; i < repeater.count; ++i) {
            const item = repeater.itemAt(i)
            if (item && item.kind === kind) return item.view
        }
        return null
    }
    // The calendar row, while its list is open and its frame is known.
    readonly property Item calendarRow: {
        const row = editedRow("calendar")
        return row && row.frame.width > 0 ? row : null
    }
    readonly property var calendarPlacement: calendarRow && cardFrame.frame.width > 0
        ? PreviewCardRules.calendarPopup(calendarRow.frame, calendarChoices.length,
                                         Qt.rect(0, 0, width, height), hostWindowSize,
                                         Qt.point(cardFrame.frame.x, cardFrame.frame.y))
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
        onPicked: id => { if (root.input) root.input.pickCalendar(id) }
    }

    // The time row's open editor; null while none is open.
    readonly property Item timeEditor: {
        const row = editedRow("time")
        return row ? row.editor : null
    }
    // Only the hour or the minute reports a frame: the period piece opens no picker.
    readonly property var pieceFrame: timeEditor ? timeEditor.pieceFrame : undefined
    readonly property var timePlacement: pieceFrame !== undefined && cardFrame.frame.width > 0
        ? PreviewCardRules.timePopup(pieceFrame, hostWindowSize,
                                     Qt.point(cardFrame.frame.x, cardFrame.frame.y))
        : null
    // The pieces' picker rows, as many as the room the picker gets.
    Binding {
        target: root.timeEditor ? root.timeEditor.timePieces : null
        property: "visibleRows"
        value: root.timePlacement ? root.timePlacement.rows : 7
        when: root.timePlacement !== null
    }
    TimePickerPanel {
        id: timePicker
        objectName: "input-time-picker"
        visible: root.timePlacement !== null
        readonly property var pieces: visible ? root.timeEditor.timePieces : null
        x: visible ? root.timePlacement.x : 0
        y: visible ? root.timePlacement.top : 0
        height: visible ? root.timePlacement.height : 0
        rows: pieces ? pieces.model.rows : []
        accumulated: pieces ? pieces.model.accumulated : 0
        showsFooter: true
        footer: PreviewAllDayToggle { session: root.input ? root.input.session : null }
        onPick: offset => { if (root.input) root.input.stepTimePiece(offset) }
        onScroll: (deltaY, precise, momentum, ended) => {
            if (pieces) pieces.scrolled(deltaY, precise, momentum, ended)
        }
    }
}
