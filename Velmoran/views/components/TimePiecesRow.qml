// A timed event's start and end as clickable pieces: 오후 3:00 – 4:30. One piece may be
// active: highlighted, a real text field with focus, and for the hour and minute a picker
// above or below it. The row edits nothing: it hands clicks, typing, steps and keys to its
// owner, and keeps only the pending scroll.
import QtQuick
import Velmoran.Views

Row {
    id: root

    // The parts and their pieces, in the order of the model's lists: the start's period, hour
    // and minute, then the end's. The owner and the model read them by their raw names.
    enum PartKind { Start, End }
    enum PieceKind { Period, Hour, Minute }

    property alias start: pieces.start
    property alias end: pieces.end
    property alias allDay: pieces.allDay
    property alias timeZone: pieces.timeZone
    property alias uses24Hour: pieces.uses24Hour
    /// "start", "end", or "" when no piece is active.
    property alias activePart: pieces.activePart
    property alias activePiece: pieces.activePiece
    property alias pendingDigits: pieces.pendingDigits
    property alias hidesSameEndPeriod: pieces.hidesSameEndPeriod
    property alias visibleRows: pieces.visibleRows
    property bool warning: false
    property string idPrefix: "time"
    property bool placeAbove: false
    /// Hand the panel to the host's TimePickerFloatingLayer instead of drawing it here.
    property bool floating: false
    /// That layer, while `floating`.
    property Item pickerLayer: null
    property bool showsPanel: true
    property real partSpacing: 6
    property real pieceWidth: 26
    property bool showsFooter: false
    /// The panel's footer, shown when `showsFooter` holds.
    property Component footer: null
    /// function(key name): true when the owner handled the key.
    property var keyHandler: null
    /// The active hour or minute piece's frame in the scene while the row draws no panel.
    property var activeFrame: undefined
    readonly property alias model: pieces

    signal select(string part, string piece)
    signal insert(string text)
    signal step(int steps)

    spacing: partSpacing

    TimePiecesModel { id: pieces }

    // The picker scroll handling, shared by the active field and the panel.
    function scrolled(deltaY, precise, momentum, ended) {
        const steps = pieces.scrollSteps(deltaY, precise, momentum, ended)
        if (steps !== 0) root.step(steps)
    }

    component Piece: Item {
        id: piece
        /// A TimePiecesRow.PartKind and a TimePiecesRow.PieceKind, and their raw names.
        property int partKind
        property int kind
        readonly property string part: ["start", "end"][partKind]
        readonly property string name: ["period", "hour", "minute"][kind]
        readonly property bool period: kind === TimePiecesRow.PieceKind.Period
        readonly property bool active: pieces.activePart === part && pieces.activePiece === name
        // Where the piece's text and accessibility value are in the model's lists.
        readonly property int slot: partKind * 3 + kind
        readonly property string shown: pieces.texts[slot]
        readonly property string spokenValue: pieces.accessibilityValues[slot]
        readonly property bool panelShown: active && !period && root.showsPanel

        objectName: pieces.accessibilityID(root.idPrefix, part, name)
        width: period ? 30 : root.pieceWidth
        height: 22
        z: active ? 1 : 0

        Rectangle {
            anchors.fill: parent
            radius: 4
            color: piece.active ? (root.warning ? Theme.warningFill : Theme.selectionFill) : "transparent"
            IncreasedContrastBorder { radius: 4; borderEnabled: piece.active }
        }

        Text {
            anchors.centerIn: parent
            visible: !piece.active
            text: piece.shown
            textFormat: Text.PlainText
            font: Theme.timeDigitsFont
            color: Theme.ink
            Accessible.ignored: true
        }

        MouseArea {
            anchors.fill: parent
            enabled: !piece.active
            onClicked: root.select(piece.part, piece.name)
            Accessible.role: Accessible.SpinBox
            // A hidden row's pieces are no controls to a screen reader.
            Accessible.ignored: !visible
            Accessible.name: pieces.accessibilityLabel(piece.part, piece.name)
            Accessible.description: piece.spokenValue
            Accessible.onIncreaseAction: { root.select(piece.part, piece.name); root.step(1) }
            Accessible.onDecreaseAction: { root.select(piece.part, piece.name); root.step(-1) }
        }

        // Made only while the row shows: the field takes the keyboard's focus when it is made,
        // which a hidden row must not take from the editor that shows.
        Loader {
            anchors.fill: parent
            active: piece.active && root.visible
            sourceComponent: TimePieceField {
                objectName: piece.objectName + "-field"
                text: piece.shown
                accessibilityLabel: pieces.accessibilityLabel(piece.part, piece.name)
                accessibilityValue: piece.spokenValue
                keyHandler: root.keyHandler
                onInsert: text => root.insert(text)
                onAdjust: steps => root.step(steps)
                onScroll: (deltaY, precise, momentum, ended) => root.scrolled(deltaY, precise, momentum, ended)
            }
        }

        Component {
            id: panel
            TimePickerPanel {
                rows: pieces.rows
                accumulated: pieces.accumulated
                showsFooter: root.showsFooter
                footer: root.footer
                onPick: offset => root.step(offset)
                onScroll: (deltaY, precise, momentum, ended) => root.scrolled(deltaY, precise, momentum, ended)
            }
        }

        Loader {
            active: piece.panelShown && !root.floating
            y: root.placeAbove ? -(item ? item.height : 0) - 4 : 26
            sourceComponent: panel
        }

        TimePickerFloatingItem {
            anchor: piece
            view: panel
            layer: root.pickerLayer
            above: root.placeAbove
            // A hidden row keeps its active piece, but hands up no panel.
            shown: piece.panelShown && root.floating && root.visible
        }

        // Without a panel of its own, the active hour or minute piece reports where it is.
        readonly property bool reportsFrame: active && !period && !root.showsPanel
        onReportsFrameChanged: root.activeFrame = reportsFrame ? mapToItem(null, 0, 0, width, height) : undefined
        Component.onCompleted: if (reportsFrame) root.activeFrame = mapToItem(null, 0, 0, width, height)
    }

    component Part: Row {
        id: partRow
        /// A TimePiecesRow.PartKind.
        property int kind
        readonly property bool showsPeriod:
            !pieces.uses24Hour && !(kind === TimePiecesRow.PartKind.End && pieces.endPeriodHidden)
        Piece {
            partKind: partRow.kind
            kind: TimePiecesRow.PieceKind.Period
            visible: partRow.showsPeriod
        }
        Text {
            text: " "
            visible: partRow.showsPeriod
            font: Theme.timeDigitsFont
            Accessible.ignored: true
        }
        Piece { partKind: partRow.kind; kind: TimePiecesRow.PieceKind.Hour }
        Text {
            width: 4
            text: ":"
            horizontalAlignment: Text.AlignHCenter
            anchors.verticalCenter: parent.verticalCenter
            font: Theme.timeDigitsFont
            color: Theme.ink
            Accessible.ignored: true
        }
        Piece { partKind: partRow.kind; kind: TimePiecesRow.PieceKind.Minute }
    }

    Part { objectName: "time-start-part"; kind: TimePiecesRow.PartKind.Start; anchors.verticalCenter: parent.verticalCenter }
    Text {
        text: "–"
        anchors.verticalCenter: parent.verticalCenter
        font: Theme.timeDigitsFont
        color: Theme.inkSecondary
        Accessible.ignored: true
    }
    Part { objectName: "time-end-part"; kind: TimePiecesRow.PartKind.End; anchors.verticalCenter: parent.verticalCenter }
}
