// One row of the add preview: its label, and its value with the inline note or, on the notes
// row, up to two lines and "더 보기". A warning note, or a failed edit of this row, paints
// the warning fill. A click on the value asks to open the row's editor (on the time row, at
// the piece under the pointer), which then shows in place of the value; the calendar row's
// choices are a list of the card's. A changed row flashes, a changed value rolls or fades in
// as the session's motion for the row says, and a highlighted row lights for a moment.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The row (a shownPreviewRow).
    required property var row
    /// The open row editor's kind; empty while none is open.
    property string editing: ""
    /// The last edit of the open row failed.
    property bool editFailed: false
    /// function(calendarID): the calendar's dot colour, or undefined.
    property var dotColor: null
    /// The views' state of the input, which draws the open row's editor; none draws no editor.
    property InputViewState input: null
    /// The card's first and last rows round their fills into its corners.
    property bool first: false
    property bool last: false

    /// The row's kind, an InputKinds.PreviewRow, typed so that the comparisons below are checked.
    readonly property int rowKind: row.rowKind
    readonly property bool isNotes: rowKind === InputKinds.PreviewRow.Notes
    readonly property bool isTitle: rowKind === InputKinds.PreviewRow.Title
    readonly property bool isCalendar: rowKind === InputKinds.PreviewRow.Calendar
    readonly property bool edited: editing === row.kind
    readonly property bool showsEditor: edited && !isCalendar && input !== null
    /// The open editor's active hour or minute piece in the scene; undefined while none.
    readonly property var pieceFrame: editorLoader.item ? editorLoader.item.pieceFrame : undefined
    /// The open editor; null while none shows.
    readonly property Item editor: editorLoader.item
    /// The row's frame in the card, where the card places its pop-ups.
    readonly property rect frame: rowFrame.frame
    readonly property bool warning: row.noteLevel === 2 || (edited && editFailed)
    readonly property bool notesLong: isNotes && InputViewRules.notesLong(row.value)
    /// The value's spoken label; empty while the row is edited.
    readonly property string spokenLabel:
        edited ? "" : InputViewRules.rowSpokenLabel(row.kind, row.value)
    /// The notes row shows its whole text; it only ever turns on.
    property bool notesExpanded: false
    readonly property bool reduceMotion: AccessibilityEnvironment.systemReduceMotion
    readonly property bool hovered: hover.hovered && !edited

    // The session's motion for the row, each part restarting its track when its token moves.
    readonly property int flashToken: row.flashToken || 0
    readonly property int valueToken: row.valueToken || 0
    readonly property int noteToken: row.noteToken || 0
    readonly property int highlight: row.highlight || 0
    // The row's flash (an InputKinds.Flash) and motions (InputKinds.Motion) are read from the row
    // as a token moves, as a binding on the row might not have caught up yet; passed in, so
    // that the names compared are checked.
    function flashes(kind) { return kind === InputKinds.Flash.Start && !reduceMotion }
    function fades(kind) { return kind === InputKinds.Motion.Fade }
    function rolls(kind) { return kind === InputKinds.Motion.Roll && !reduceMotion }
    // A cancelled flash is out at once rather than a track that holds nothing lit.
    onFlashTokenChanged: {
        if (flashes(row.flash)) flashLight.light(0.1, true)
        else flashLight.putOut()
    }
    // A part that does not show does not fade: its track would draw frames of nothing.
    onValueTokenChanged: play(displayFade, fades(row.motion) && !isNotes && !showsEditor)
    onNoteTokenChanged: play(noteFade, fades(row.noteMotion) && row.noteLevel >= 0)
    onHighlightChanged: lightIfHighlighted()
    // Each part has a track of its own: a change of both in one update plays both to the end.
    // Any motion but a fade shows the part at once.
    function play(track, fades) {
        track.stop()
        if (fades && !reduceMotion) track.restart()
        else track.target.opacity = 1
    }
    function lightIfHighlighted() {
        if (highlight >= 1) highlightLight.light(reduceMotion ? 0.3 : 0.1, !reduceMotion)
    }
    // The row came in: made, or shown again with its card.
    function appear() {
        if (flashes(row.flash)) appearLight.light(0.1, true)
        lightIfHighlighted()
    }
    Component.onCompleted: appear()
    // The next reading ends at once what the last one still eases: a light going out, a
    // value or note fading or rolling in. It comes before the rows it changes, so that a part it moves
    // again starts afresh after.
    function settle() {
        appearFill.settle()
        flashFill.settle()
        highlightFill.settle()
        displayFade.complete()
        noteFade.complete()
        rollIn.complete()
    }
    // Only a row with something still easing listens: most keys find every row at rest, and
    // six calls that each find a stopped track are a typed key's frame spent for nothing.
    readonly property bool easing: appearFill.easing || flashFill.easing || highlightFill.easing
                                   || displayFade.running || noteFade.running || rollIn.running
    Connections {
        target: root.input
        enabled: root.easing
        function onPreviewChanged() { root.settle() }
    }

    // A click on the value: on the time row's text, the piece under the pointer opens.
    function openAt(sceneX, sceneY) {
        if (edited) return
        const at = valueText.mapFromItem(null, sceneX, sceneY)
        const onText = valueText.visible && !row.placeholder && at.x >= 0
                       && at.x <= valueText.width && at.y >= 0 && at.y <= valueText.height
        if (input) input.openRowAt(row.kind, row.value, at.x, onText)
        else root.open()
    }

    signal open()

    objectName: "input-preview-row-" + row.kind
    implicitHeight: !isNotes ? 40
                    : Math.max(40, showsEditor ? editorLoader.implicitHeight : notes.implicitHeight + 20)
    Accessible.role: Accessible.Grouping

    PanelFrame { id: rowFrame; space: "preview-card" }
    RowLight { id: appearLight; input: root.input }
    RowLight { id: flashLight; input: root.input }
    RowLight { id: highlightLight; input: root.input }
    component FadeTrack: NumberAnimation {
        property: "opacity"
        from: 0
        to: 1
        duration: Theme.fadeDuration
        easing.type: Easing.OutQuad
    }
    FadeTrack { id: displayFade; target: display }
    FadeTrack { id: noteFade; target: note }
    // A light layer: its light's level, eased out over 0.2 s where the light says so. The
    // hold before that waits on the scheduler, not on an animation: a lit row draws no frames
    // until it starts to go out.
    component LightFill: RowFill {
        id: fill
        required property RowLight light
        roundTop: root.first
        roundBottom: root.last
        color: Theme.selectionFill
        opacity: 0
        readonly property bool easing: easeOut.running
        function settle() { easeOut.complete() }
        Connections {
            target: fill.light
            function onLevelChanged() {
                easeOut.stop()
                if (fill.light.level === 0 && fill.light.easesOut) easeOut.start()
                else fill.opacity = fill.light.level
            }
        }
        NumberAnimation {
            id: easeOut
            target: fill
            property: "opacity"
            to: 0
            duration: 200
            easing.type: Easing.OutQuad
        }
    }
    LightFill { id: appearFill; objectName: "input-row-appear-flash"; light: appearLight }
    LightFill { id: flashFill; objectName: "input-row-flash"; light: flashLight }
    LightFill { id: highlightFill; objectName: "input-row-highlight"; light: highlightLight }
    RowFill {
        objectName: "input-row-warning"
        roundTop: root.first
        roundBottom: root.last
        visible: root.warning
        color: Theme.warningFill
    }
    // The row's own tooltip: the whole location, or the notes on the value.
    HelpTip {
        anchors.fill: undefined
        width: 98
        height: parent.height
        text: InputViewRules.rowOwnTooltip(root.row.kind, root.row.value, root.row.notes)
    }
    Text {
        x: 14
        width: 84
        y: root.isNotes ? 12 : (root.height - height) / 2
        textFormat: Text.PlainText
        font: Theme.regular12
        color: Theme.inkSecondary
        text: InputViewRules.rowLabel(root.row.kind)
    }
    Item {
        id: value
        objectName: root.objectName + "-value"
        x: 98
        width: root.width - 112
        height: root.height
        Accessible.role: root.edited ? Accessible.NoRole : Accessible.Button
        Accessible.name: root.spokenLabel
        Accessible.onPressAction: if (!root.edited) root.open()

        Rectangle {
            x: -6
            y: 4
            width: parent.width + 12
            height: parent.height - 8
            radius: Theme.controlRadius
            antialiasing: true
            color: Theme.hoverTint
            opacity: root.hovered ? 1 : 0
        }
        HoverHandler { id: hover }
        HelpTip {
            text: root.edited ? ""
                  : InputViewRules.rowTooltip(root.row.kind, root.row.value, root.row.notes)
        }
        SystemSymbol {
            objectName: "input-row-pencil"
            anchors.right: parent.right
            y: root.isNotes ? 12 : (parent.height - height) / 2
            visible: root.hovered
            name: "pencil"
            size: 12
            color: Theme.inkSecondary
            Accessible.ignored: true
        }
        // The value's click takes the press, so that the card's own click does not close the
        // editor it opens; on the row being edited it does nothing.
        MouseArea {
            id: valueClick
            property point pressedAt
            anchors.fill: parent
            onPressed: mouse => pressedAt = Qt.point(mouse.x, mouse.y)
            onReleased: mouse => {
                if (!ControlRules.isClick(mouse.x - pressedAt.x, mouse.y - pressedAt.y)) return
                const at = mapToItem(null, mouse.x, mouse.y)
                root.openAt(at.x, at.y)
            }
        }

        Loader {
            id: editorLoader
            active: root.showsEditor
            y: root.isNotes ? 0 : (parent.height - height) / 2
            sourceComponent: PreviewRowEditor {
                input: root.input
                availableWidth: value.width
            }
        }
        Row {
            id: display
            visible: !root.isNotes && !root.showsEditor
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 8
            CalendarMark {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.isCalendar && !root.row.placeholder
                calendarID: root.row.calendarID
                color: root.dotColor && root.row.calendarID.length > 0
                       ? root.dotColor(root.row.calendarID) : undefined
                size: 9
            }
            Text {
                id: valueText
                objectName: "input-row-value"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - trailing.width - 8)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: root.isTitle ? Theme.rowTitle : Theme.timeDigitsFont
                color: root.row.placeholder ? Theme.inkSecondary : Theme.ink
                text: root.row.value
                // A rolled value comes in from below as it counts up, from above as it counts
                // down.
                transform: Translate { id: roll }
                onTextChanged: {
                    if (!root.rolls(root.row.motion)) return
                    rollIn.from = root.row.countsDown ? -height : height
                    rollIn.restart()
                }
                NumberAnimation {
                    id: rollIn
                    target: roll
                    property: "y"
                    to: 0
                    duration: 220
                    easing.type: Easing.OutQuad
                }
            }
            Item {
                id: trailing
                anchors.verticalCenter: parent.verticalCenter
                readonly property bool choosing: root.isCalendar && root.edited
                width: choosing ? choose.implicitWidth : (note.visible ? note.implicitWidth : 0)
                height: 16
                Text {
                    id: choose
                    anchors.verticalCenter: parent.verticalCenter
                    visible: trailing.choosing
                    textFormat: Text.PlainText
                    font: Theme.hintFont
                    color: Theme.inkSecondary
                    text: "↑↓ 고르기"
                }
                NoteView {
                    id: note
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !trailing.choosing && root.row.noteLevel >= 0
                    level: Math.max(0, root.row.noteLevel)
                    text: root.row.noteText
                    maximumWidth: 200
                }
            }
        }
        Column {
            id: notes
            visible: root.isNotes && !root.showsEditor
            y: 10
            width: parent.width
            spacing: 4
            Text {
                objectName: "input-row-notes"
                visible: !root.notesExpanded
                width: parent.width
                textFormat: Text.PlainText
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                elide: Text.ElideRight
                maximumLineCount: 2
                font: Theme.timeDigitsFont
                color: Theme.ink
                text: root.row.value
            }
            Item {
                objectName: "preview-note-more"
                visible: root.notesLong && !root.notesExpanded
                width: more.implicitWidth
                height: visible ? more.implicitHeight + 4 : 0
                Accessible.role: Accessible.Button
                Accessible.name: more.text
                Accessible.onPressAction: root.notesExpanded = true
                Text {
                    id: more
                    textFormat: Text.PlainText
                    font: Theme.regular12
                    color: Theme.ink
                    text: "더 보기"
                    TextButtonHitArea { onAction: root.notesExpanded = true }
                }
                Rectangle {
                    y: more.baselineOffset + 2
                    width: more.implicitWidth
                    height: 1
                    color: Theme.ink
                }
            }
            Flickable {
                objectName: "input-row-notes-scroll"
                visible: root.notesExpanded
                width: parent.width
                height: visible ? Math.min(136, whole.implicitHeight) : 0
                contentHeight: whole.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                Text {
                    id: whole
                    width: parent.width
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    font: Theme.timeDigitsFont
                    color: Theme.ink
                    text: root.row.value
                }
            }
        }
    }
}
