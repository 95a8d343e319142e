// The time row's content: "종일", the two clock texts a click opens into pieces at the piece
// under the pointer, or the open pieces; beside them the all-day switch, moved to a line of its
// own when the width is short; under them the pieces' warning.
import QtQuick
import Velmoran.Views

Column {
    id: root

    required property QuickFormViewState quick
    readonly property quickFormShown form: quick.form
    readonly property bool oneLine: value.implicitWidth + 4 + allDayGroup.implicitWidth <= width
    /// The time pieces row, while it is open.
    readonly property Item pieces: piecesLoader.item

    spacing: 2

    component ClockText: Text {
        id: clock
        /// The part's raw name, for the tap, and what it is called aloud.
        required property string part
        required property string spokenName
        height: Math.max(28, implicitHeight)
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        font: Theme.medium13Digits
        color: Theme.ink
        Accessible.role: Accessible.Button
        Accessible.name: spokenName + ", " + text + ", 고치기"
        HelpTip { text: "눌러서 고치기" }
        TapHandler {
            onTapped: point => root.quick.timeTap(clock.part, point.position.x, clock.text)
        }
    }

    Item {
        width: root.width
        // The value stands in the middle of the row's 40-point line, as the other rows' do.
        height: root.oneLine ? 40 : 40 + allDayGroup.height

        Item {
            id: value
            implicitWidth: root.form.allDay ? allDayText.implicitWidth
                           : root.form.piecesOpen ? (piecesLoader.item ? piecesLoader.item.implicitWidth : 0)
                           : texts.implicitWidth
            width: implicitWidth
            y: 6
            height: 28
            Text {
                id: allDayText
                objectName: "quick-form-time-value"
                visible: root.form.allDay
                height: 28
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                font: Theme.medium13Digits
                color: Theme.ink
                text: "종일"
            }
            Row {
                id: texts
                visible: !root.form.allDay && !root.form.piecesOpen
                spacing: 4
                ClockText {
                    objectName: "quick-form-time-value"
                    part: "start"
                    spokenName: "시작 시간"
                    text: root.form.startText
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    font: Theme.timeDigitsFont
                    color: Theme.inkSecondary
                    text: "–"
                    Accessible.ignored: true
                }
                ClockText {
                    objectName: "quick-form-time-end-value"
                    part: "end"
                    spokenName: "끝 시간"
                    text: root.form.endText
                }
            }
            Loader {
                id: piecesLoader
                active: !root.form.allDay && root.form.piecesOpen
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: TimePiecesRow {
                    start: root.form.start
                    end: root.form.end
                    timeZone: root.form.timeZone
                    uses24Hour: root.form.uses24Hour
                    activePart: root.form.activePart
                    activePiece: root.form.activePiece
                    pendingDigits: root.form.pendingDigits
                    warning: root.form.timeWarning.length > 0
                    idPrefix: "quick-form-time-edit"
                    placeAbove: false
                    floating: false
                    hidesSameEndPeriod: true
                    visibleRows: 5
                    showsPanel: false
                    partSpacing: 2
                    pieceWidth: 18
                    showsFooter: false
                    keyHandler: name => root.quick.piecesKey(name)
                    onSelect: (part, piece) => root.quick.selectTimePiece(part, piece)
                    onInsert: text => root.quick.insertTimeDigits(text)
                    onStep: steps => root.quick.stepTimePiece(steps)
                }
            }
        }
        Row {
            id: allDayGroup
            anchors.right: parent.right
            y: root.oneLine ? (40 - height) / 2 : 40
            spacing: 4
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font: Theme.hintFont
                color: Theme.inkSecondary
                text: "종일"
                Accessible.ignored: true
            }
            DetailSwitch {
                objectName: "quick-form-allday"
                anchors.verticalCenter: parent.verticalCenter
                on: root.form.allDay
                enabled: !root.form.isRange
                Accessible.name: "종일"
                Accessible.description: root.form.allDay ? "켬" : "끔"
                onSwitched: on => root.quick.setAllDay(on)
            }
            QuickFormKeyCatcher {
                quick: root.quick
                rowName: "time"
                label: "시간"
                active: root.form.focus === QuickFormKinds.Focus.AllDay
            }
        }
    }
    DetailRowNote {
        identifier: "quick-form-time-warning"
        visible: root.form.piecesOpen && root.form.timeWarning.length > 0
        width: root.width
        level: DetailKinds.NoteLevel.Warning
        text: root.form.timeWarning
    }
}
