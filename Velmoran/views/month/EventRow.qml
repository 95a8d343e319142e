// One event's line in a grid day cell: an all-day event as a chip in its calendar's colours,
// a timed one as a mark and its title. A click opens the event's detail card; the row says
// in its tooltip why its event cannot be moved, dims while its event is being moved, and
// reports its frame and event to the drag registry while it exists. Its click and its hover
// tint come from the cell and the grid, which hold one each for all their lines. The row is
// its own painted mark and title (its event, a monthEventRow, as `event`).
import QtQuick
import Velmoran.Views

EventRowContent {
    id: root

    /// The month views' state.
    required property MonthViewState month
    /// The key of the cell's day that shows the row.
    required property string dayKey

    // The record's fields one by one: a reload that changes one of them redraws only what
    // shows it.
    readonly property string eventID: event.id
    readonly property int blockReason: event.blockReason
    readonly property bool handlesClicks: true
    /// The grid's hover tint shows over the content, and not while an event is being moved.
    readonly property bool showsHoverTint: !moving
    readonly property real hoverTintZ: 0
    readonly property bool moving: month ? month.originEventID !== "" : false
    readonly property bool isOrigin: month ? month.originEventID === eventID : false
    readonly property string tooltip: month ? MonthRules.eventTooltip(moving, blockReason) : ""
    readonly property string token: month ? month.frames.newToken() : ""

    objectName: "event-" + eventID
    height: 16
    leftPadding: 4
    rightPadding: 4
    palette: month ? month.palettes.of(calendarID, Theme.dark) : ({})
    opacity: origin.item ? origin.item.contentOpacity : 1
    Accessible.role: Accessible.Button
    Accessible.name: event.label
    Accessible.onPressAction: month.openEvent(eventID)
    Accessible.selected: selectionMark.marked

    // The all-day chip's fill and outline, under the content. This and the helpers below are
    // made only while they draw: a hidden item still holds its scene graph node, and the month
    // holds a row of them for each line.
    LazyChild {
        active: root.isAllDay
        Rectangle {
            z: -1
            anchors.fill: parent
            radius: Theme.chipRadius
            antialiasing: true
            color: root.hasPalette ? root.palette.fill : Theme.cellOutsideMonth
            IncreasedContrastBorder {
                radius: Theme.chipRadius
                borderColor: root.hasPalette ? root.palette.dot : Theme.inkSecondary
            }
        }
    }
    // The event being moved, dimmed and outlined where it was.
    LazyChild {
        id: origin
        active: root.isOrigin
        WeekOriginStyle {
            isOrigin: true
            color: root.hasPalette ? root.palette.dot : Theme.inkSecondary
            radius: Theme.chipRadius
        }
    }
    // Also gives the screen reader's focus back to the row when its card is closed.
    DetailSelectionMark {
        id: selectionMark
        z: 1
        eventID: root.eventID
        returnsFocus: true
        visible: marked
    }

    // Only a row that explains itself has a help text to show.
    LazyChild {
        active: root.tooltip !== ""
        HelpTip {
            z: 1
            text: root.tooltip
        }
    }
    PanelFrame {
        onFrameChanged: root.month.frames.reportRowFrame(root.token, frame)
    }
    // A click on the line, which its cell hands on.
    function activate() { month.openEvent(eventID) }

    onEventChanged: month.frames.reportRow(token, event.id, dayKey)
    onDayKeyChanged: month.frames.reportRow(token, event.id, dayKey)
    Component.onCompleted: month.frames.reportRow(token, event.id, dayKey)
    Component.onDestruction: month.frames.removeRow(token)
}
