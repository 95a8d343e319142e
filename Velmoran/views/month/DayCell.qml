// One day of the month grid: its number, its first events up to the grid's slots and a line
// counting the rest, over a fill that tells the shown month, the selection, a drop target
// and a range being selected. A click selects the day, a double click starts a quick add on
// it; the cell reports its frame and day to the drag model while it exists.
import QtQuick
import Velmoran.Views

Rectangle {
    id: cell

    /// The month views' state.
    required property MonthViewState month
    /// The day: {date, day, month, weekday, isInMonth, key}.
    required property var day
    /// Event lines the grid has room for, 0 to 3.
    property int slots: 0

    // Asked once per change: every question passes the day to the state, which costs more
    // than the answer.
    readonly property var shown: month ? (month.revision, month.dayCell(day, slots)) : ({})
    readonly property int count: shown.count ?? 0
    readonly property int shownCount: Math.min(slots, count)
    readonly property var events: shown.events ?? []
    readonly property int hidden: count - shownCount
    readonly property bool isSelected: shown.isSelected === true
    readonly property string accessibleLabel: shown.label ?? ""
    readonly property string accessibleValue: shown.value ?? ""
    readonly property bool isToday: shown.isToday === true
    // A drag step moves only the drop mark: asked again on its own revision.
    readonly property bool isDropTarget: month ? (shown, month.dropRevision, month.isDropTarget(day.date)) : false
    readonly property bool inRange: shown.inRange === true
    readonly property string token: month ? month.newToken() : ""
    readonly property alias frame: measured.frame

    objectName: "day-" + day.key
    color: isSelected ? Theme.selectionFill : day.isInMonth ? Theme.cellInMonth
                                                           : Theme.cellOutsideMonth

    Accessible.role: Accessible.Cell
    Accessible.name: accessibleLabel
    Accessible.description: accessibleValue
    Accessible.selectable: true
    Accessible.selected: isSelected
    Accessible.onPressAction: month.selectDate(day.date)

    PanelFrame {
        id: measured
        onFrameChanged: cell.month.reportCellFrame(cell.token, frame)
    }
    onDayChanged: month.reportCell(token, day.date)
    Component.onCompleted: month.reportCell(token, day.date)
    Component.onDestruction: month.removeCell(token)

    // Under the lines, so that a click on a line is that line's alone.
    ClickGesture {
        id: click
        onClicked: {
            if (lines.hits(click.lastAt)) return
            cell.month.dayClicked(cell.day.date, measured.frame, PointerClickCount.isDoubleClick())
        }
    }

    Column {
        id: lines

        // Whether a scene point falls on an event line or the more line.
        function hits(scenePoint) {
            for (let i = 0; i < children.length; ++i) {
                const line = children[i]
                if (!line.visible || line.handlesClicks !== true) continue
                const p = line.mapFromItem(null, scenePoint.x, scenePoint.y)
                if (p.x >= 0 && p.y >= 0 && p.x < line.width && p.y < line.height) return true
            }
            return false
        }

        x: 4
        y: 4
        width: cell.width - 8
        height: cell.height - 8
        spacing: 2
        clip: true

        DateNumber {
            day: cell.day
            isToday: cell.isToday
        }
        // By position, so that a reload or a resize reuses the lines it keeps.
        Repeater {
            model: cell.events.length
            EventRow {
                required property int index

                month: cell.month
                event: cell.events[index]
                day: cell.day.date
                width: lines.width
            }
        }
        MoreRow {
            month: cell.month
            day: cell.day
            text: cell.month ? cell.month.moreText(cell.hidden, cell.slots) : ""
            visible: cell.hidden >= 1
        }
    }

    IncreasedContrastBorder {
        borderColor: Theme.ink
        borderEnabled: cell.isSelected
    }
    MonthKeyFocusRing {
        shown: cell.isSelected && cell.month.showsFocusRing
    }
    // The drop-target ring.
    Rectangle {
        objectName: "drop-target-ring"
        anchors.fill: parent
        anchors.margins: 2
        radius: Theme.cellRadius
        antialiasing: true
        color: "transparent"
        border.width: 1.5
        border.color: Theme.inkFill
        opacity: cell.isDropTarget ? 1 : 0
        enabled: false
        Accessible.ignored: true
    }
    RangePlaceholderChip {
        objectName: "range-placeholder"
        x: 4
        y: 26
        width: cell.width - 8
        opacity: cell.inRange ? 1 : 0
    }
}
