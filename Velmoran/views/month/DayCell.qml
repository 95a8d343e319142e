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
    /// The day's key, "2026-03-07".
    required property string key
    /// The day of the month.
    required property int day
    /// The cell's own month: differs in the leading and trailing cells.
    required property int cellMonth
    /// 1 Sunday … 7 Saturday.
    required property int weekday
    required property bool isInMonth
    /// All the day's events.
    required property int count
    /// The day's first events, as many as a cell can show.
    required property var events
    required property bool isSelected
    required property bool isToday
    required property bool inRange
    required property bool isDropTarget
    /// The spoken text and state.
    required property string label
    required property string value
    /// Event lines the grid has room for, 0 to 3.
    property int slots: 0

    readonly property int shownCount: Math.min(slots, count)
    readonly property int hidden: count - shownCount
    readonly property string accessibleLabel: label
    readonly property string accessibleValue: value
    readonly property string token: month ? month.frames.newToken() : ""
    readonly property alias frame: measured.frame

    objectName: "day-" + key
    color: isSelected ? Theme.selectionFill : isInMonth ? Theme.cellInMonth
                                                        : Theme.cellOutsideMonth

    Accessible.role: Accessible.Cell
    Accessible.name: accessibleLabel
    Accessible.description: accessibleValue
    Accessible.selectable: true
    Accessible.selected: isSelected
    // While the grid holds the keys the field keeps Qt's focus (and its input method), so a
    // screen reader is told of the ringed day as the focused one, and of each move.
    Accessible.focused: isSelected && month.showsFocusRing
    Accessible.onPressAction: month.selectDate(key)

    PanelFrame {
        id: measured
        onFrameChanged: cell.month.frames.reportCellFrame(cell.token, frame)
    }
    onKeyChanged: month.frames.reportCell(token, key)
    Component.onCompleted: month.frames.reportCell(token, key)
    Component.onDestruction: month.frames.removeCell(token)

    // The one click of the cell and its lines: a click on a line is that line's alone, handed
    // on to it, so that no line holds a handler of its own.
    ClickGesture {
        id: click
        onClicked: {
            const line = cell.lineAt(click.pressedAt)
            if (line !== null) line.activate()
            else cell.month.dayClicked(cell.key, measured.frame, PointerClickCount.isDoubleClick())
        }
    }

    // The event line or more line shown at a scene point, inside the lines' clip; null for none.
    function lineAt(scenePoint) {
        const inLines = lines.mapFromItem(null, scenePoint.x, scenePoint.y)
        if (!lines.contains(inLines)) return null
        for (let i = 0; i < lines.children.length; ++i) {
            const line = lines.children[i]
            if (!line.visible || line.handlesClicks !== true) continue
            const p = line.mapFromItem(null, scenePoint.x, scenePoint.y)
            if (p.x >= 0 && p.y >= 0 && p.x < line.width && p.y < line.height) return line
        }
        return null
    }

    Column {
        id: lines

        x: 4
        y: 4
        width: cell.width - 8
        height: cell.height - 8
        spacing: 2
        clip: true

        DateNumber {
            key: cell.key
            day: cell.day
            month: cell.cellMonth
            weekday: cell.weekday
            isInMonth: cell.isInMonth
            isToday: cell.isToday
        }
        // By position, so that a reload or a resize reuses the lines it keeps.
        Repeater {
            model: Math.min(cell.slots, cell.events.length)
            EventRow {
                required property int index

                month: cell.month
                event: cell.events[index]
                dayKey: cell.key
                width: lines.width
            }
        }
        MoreRow {
            month: cell.month
            dayKey: cell.key
            text: cell.month ? MonthRules.moreText(cell.hidden, cell.slots) : ""
            visible: cell.hidden >= 1
        }
        // Qt drops a hidden item's nodes only when a shown item follows it: without this, a
        // day with room for all its events would keep its hidden more line in every frame.
        Item {}
    }

    // The outlines and the chip below show on a few cells at a time: each is made only while
    // it shows, as a hidden item still holds its scene graph node, 42 cells' worth; over the
    // lines, in this order.
    LazyChild {
        active: cell.isSelected
        IncreasedContrastBorder {
            z: 1
            borderColor: Theme.ink
        }
    }
    LazyChild {
        active: cell.isSelected && cell.month.showsFocusRing
        MonthKeyFocusRing {
            z: 2
            shown: true
        }
    }
    // The drop-target ring.
    LazyChild {
        active: cell.isDropTarget
        Rectangle {
            objectName: "drop-target-ring"
            z: 3
            anchors.fill: parent
            anchors.margins: 2
            radius: Theme.cellRadius
            antialiasing: true
            color: "transparent"
            border.width: 1.5
            border.color: Theme.inkFill
            enabled: false
            Accessible.ignored: true
        }
    }
    LazyChild {
        active: cell.inRange
        RangePlaceholderChip {
            objectName: "range-placeholder"
            z: 4
            x: 4
            y: 26
            width: cell.width - 8
        }
    }
}
