// The grid style of the month: one row of day cells per week of the shown month, the grid
// colour showing through the 1-point gaps as lines. The height decides how many event lines
// each cell has room for, and the drag model learns that number.
import QtQuick
import Velmoran.Views

Rectangle {
    id: grid

    /// The month views' state.
    required property MonthViewState month
    /// Event lines per cell, from the height.
    readonly property int slots: month ? MonthRules.eventSlots(height, month.weekCount) : 0

    color: Theme.hairline
    radius: Theme.gridRadius
    antialiasing: true

    // The length of part `i` of `count` parts of `total` with 1-point gaps between them, each
    // part ending on a whole point: a gap that fell inside a pixel would vanish from the grid.
    function span(total, count, i) {
        if (count <= 0) return 0;
        const unit = (total + 1) / count;
        return Math.max(0, Math.round((i + 1) * unit) - Math.round(i * unit) - 1);
    }
    // Where part `i` of those parts begins: the parts before it and their gaps.
    function offset(total, count, i) {
        if (count <= 0) return 0;
        return Math.round(i * (total + 1) / count);
    }

    /// The event line or more line under the pointer; null for none.
    readonly property Item hoveredLine: hover.hovered ? lineAt(hover.point.scenePosition) : null

    // The line of a cell at a scene point; null for none.
    function lineAt(scenePoint) {
        const p = cells.mapFromItem(null, scenePoint.x, scenePoint.y)
        const cell = cells.childAt(p.x, p.y)
        return cell !== null && cell.lineAt !== undefined ? cell.lineAt(scenePoint) : null
    }

    onSlotsChanged: if (month) month.setVisibleSlots(slots)
    Component.onCompleted: month.setVisibleSlots(slots)

    // Around the cells: presses on the grid become the drag model's drags, beside the cells'
    // and rows' own clicks.
    MonthDragGesture {
        objectName: "month-drag-gesture"
        anchors.fill: parent
        month: grid.month

        Item {
            id: cells
            anchors.fill: parent
            anchors.margins: 1

            // One hover for every cell's lines: the line under the pointer takes the one tint,
            // rather than each line holding a handler and a tint of its own.
            HoverHandler { id: hover }

            Repeater {
                model: grid.month ? grid.month.days : null
                DayCell {
                    required property int index
                    readonly property int column: index % 7
                    readonly property int week: Math.floor(index / 7)

                    month: grid.month
                    slots: grid.slots
                    x: grid.offset(cells.width, 7, column)
                    y: grid.offset(cells.height, grid.month.weekCount, week)
                    width: grid.span(cells.width, 7, column)
                    height: grid.span(cells.height, grid.month.weekCount, week)
                }
            }
        }
    }

    // Over the hovered line's content, or under its text, as the line says.
    Rectangle {
        objectName: "line-hover-tint"
        parent: grid.hoveredLine
        visible: parent !== null && parent.showsHoverTint
        z: parent !== null ? parent.hoverTintZ : 0
        anchors.fill: parent
        radius: Theme.chipRadius
        color: Theme.hoverTint
    }
}
