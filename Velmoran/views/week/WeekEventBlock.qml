// One timed event's piece in its day column, tinted with its calendar's colours, placed by
// time and lane. Its label keeps to the visible part of the block while the timeline
// scrolls; what fits was decided by the state, which measured the texts. A click opens the
// event; a drag moves it.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The week views' state.
    required property WeekViewState week
    /// What part of the timeline is visible.
    required property WeekScrollState scrollState
    /// Where the drags go.
    required property WeekDragRouter router
    /// The block (a WeekBlockRecord).
    required property var record
    readonly property var colors: week.palettes.of(record.calendarID, Theme.dark)
    readonly property color fill: colors.fill ?? Theme.cellInMonth
    readonly property color textColor: colors.text ?? Theme.ink
    readonly property color dotColor: colors.dot ?? Theme.inkFill
    // The visible top held within the block: it changes only while the block crosses the
    // timeline's top edge, so a scroll places again only the labels of the blocks it cuts.
    readonly property real cutTop: Math.min(Math.max(scrollState.visibleTop, record.top),
                                            record.top + record.height)
    readonly property weekLabel label: week.labelPlacement(record.top, record.top + record.height,
                                                           cutTop)
    readonly property int titleMode: AccessibilityEnvironment.differentiate ? record.markedTitleMode
                                                                             : record.titleMode

    objectName: record.identifier
    x: record.x
    y: record.top
    width: record.width
    height: record.height
    Accessible.role: Accessible.Button
    Accessible.name: record.accessibleLabel
    Accessible.onPressAction: week.openEvent(record.eventID)
    Accessible.selected: selectionMark.marked

    // Rounded where the event ends on this day, square where it runs on.
    Item {
        id: shape

        anchors.fill: parent
        opacity: origin.contentOpacity
        visible: !origin.isOrigin

        Rectangle {
            anchors.fill: parent
            radius: Theme.blockRadius
            color: root.fill
        }
        Rectangle {
            visible: root.record.clippedTop
            width: parent.width
            height: Math.min(5, parent.height)
            color: root.fill
        }
        Rectangle {
            visible: root.record.clippedBottom
            y: parent.height - height
            width: parent.width
            height: Math.min(5, parent.height)
            color: root.fill
        }
    }
    Item {
        anchors.fill: parent
        clip: true
        opacity: origin.contentOpacity

        Column {
            x: root.record.pad
            y: root.label.topPadding
            width: root.width - 2 * root.record.pad
            visible: root.label.showsTitle

            Row {
                visible: root.titleMode !== 2
                height: 13
                width: parent.width
                spacing: 3

                CalendarMark {
                    id: mark

                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.titleMode === 0 && shown
                    calendarID: root.record.calendarID
                    color: root.colors.dot
                    size: 6
                    onlyWhenDifferentiating: true
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - (mark.visible ? 9 : 0)
                    text: root.titleMode === 0 ? root.record.title : root.record.firstCharacter
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.semibold11
                    color: root.textColor
                    Accessible.ignored: true
                }
            }
            Text {
                visible: root.label.showsTime && root.record.timeText !== ""
                text: root.record.timeText
                maximumLineCount: 1
                font: Theme.weekTimeFont
                color: root.textColor
                Accessible.ignored: true
            }
        }
    }
    IncreasedContrastBorder {
        radius: Theme.blockRadius
        borderColor: root.colors.dot ?? Theme.inkSecondary
        borderEnabled: !origin.isOrigin
    }
    WeekOriginStyle {
        id: origin

        isOrigin: root.record.isOrigin
        color: root.dotColor
        radius: Theme.blockRadius
    }
    HoverHighlight { radius: 5 }
    WeekMoveGesture {
        anchors.fill: parent
        router: root.router
        eventID: root.record.eventID
        grabbedDayIndex: root.record.dayIndex
        onClicked: root.week.openEvent(root.record.eventID)
    }
    HelpTip { text: root.record.tooltip }
    DetailSelectionMark {
        id: selectionMark
        eventID: root.record.eventID
    }
    DetailFocusReturn { eventID: root.record.eventID }
}
