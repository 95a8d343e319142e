// The date and time of the card on one line, each a text that turns into its editor when
// clicked, then the draft's reading notes and at most one warning. The "종일" switch sits in
// the time pieces' panel (off) and in the all-day event's own panel (on).
import QtQuick
import Velmoran.Views

Column {
    id: root

    required property DetailViewState view
    readonly property detailBodyFacts body: view.body
    /// The time pieces' panel opens above them.
    property bool placeAbove: false
    /// The host's TimePickerFloatingLayer that draws the pieces' and the all-day panels.
    property Item pickerLayer: null

    topPadding: 4
    spacing: 2

    Row {
        // Room for the time's changed mark, 8 left of the time, clear of the date as well.
        spacing: 12

        Item {
            implicitWidth: root.body.dateEditing ? 150 : dateText.implicitWidth
            implicitHeight: root.body.dateEditing ? 28 : dateText.implicitHeight
            width: implicitWidth
            height: implicitHeight
            Text {
                id: dateText
                objectName: "detail-row-date"
                visible: !root.body.dateEditing
                text: root.body.dateText
                textFormat: Text.PlainText
                font: Theme.timeDigitsFont
                color: Theme.ink
                Accessible.role: root.view.canEdit ? Accessible.Button : Accessible.StaticText
                Accessible.name: "날짜, " + root.body.dateText
                Accessible.ignored: !visible
                Accessible.description: root.view.canEdit ? "눌러서 고치기" : ""
                Accessible.onPressAction: root.view.beginFieldEdit("date")
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.view.beginFieldEdit("date")
                }
                DetailStopRing { stop: "date"; currentStop: root.view.currentStop }
            }
            DetailInput {
                visible: root.body.dateEditing
                width: 150
                Loader {
                    active: root.body.dateEditing
                    anchors.fill: parent
                    sourceComponent: KeyTextField {
                        objectName: "detail-edit-date"
                        text: root.body.dateEditText
                        cursor: root.body.dateEditText.length
                        font: Theme.timeDigitsFont
                        accessibilityLabel: "날짜 고치기"
                        keyHandler: (key, command) => root.view.editKey(key, command)
                        onEdited: text => root.view.setDateText(text)
                    }
                }
            }
            DetailChangedMark { changed: root.body.dateChanged }
        }

        TimePiecesRow {
            visible: root.body.timeEditing
            start: root.body.timeStart
            end: root.body.timeEnd
            timeZone: root.body.timeZone
            uses24Hour: root.body.uses24Hour
            activePart: root.body.activePart
            activePiece: root.body.activePiece
            pendingDigits: root.body.pendingDigits
            warning: root.body.pieceWarning
            idPrefix: "detail-edit-time"
            placeAbove: root.placeAbove
            floating: true
            pickerLayer: root.pickerLayer
            hidesSameEndPeriod: false
            visibleRows: 7
            partSpacing: 6
            pieceWidth: 21
            showsFooter: true
            footer: DetailAllDaySwitchRow { view: root.view; on: false }
            keyHandler: name => root.view.timeKey(name)
            onSelect: (part, piece) => root.view.selectTimePiece(part, piece)
            onInsert: text => root.view.insertTimeText(text)
            onStep: steps => root.view.stepTimePiece(steps)
        }
        Text {
            id: timeText
            objectName: "detail-row-time"
            visible: !root.body.timeEditing
            text: root.body.timeText
            textFormat: Text.PlainText
            font: Theme.timeDigitsFont
            color: Theme.ink
            Accessible.role: root.view.canEdit ? Accessible.Button : Accessible.StaticText
            Accessible.name: "시간, " + root.body.timeText
            Accessible.ignored: !visible
            Accessible.description: root.view.canEdit ? "눌러서 고치기" : ""
            Accessible.onPressAction: root.view.activateTimeRow()
            MouseArea {
                anchors.fill: parent
                onClicked: mouse => root.view.tapTime(mouse.x)
            }
            DetailStopRing { stop: "time"; currentStop: root.view.currentStop }
            DetailChangedMark { changed: root.body.timeChanged }
            TimePickerFloatingItem {
                anchor: timeText
                view: allDayPanel
                layer: root.pickerLayer
                shown: root.body.allDayPanel
            }
        }
    }

    Component {
        id: allDayPanel
        TimePickerPanel {
            showsFooter: true
            footer: DetailAllDaySwitchRow { view: root.view; on: true }
        }
    }

    Repeater {
        model: root.body.lineNotes
        delegate: DetailRowNote {
            required property var modelData
            width: root.width
            level: modelData.level
            text: modelData.text
            identifier: modelData.identifier
        }
    }
}
