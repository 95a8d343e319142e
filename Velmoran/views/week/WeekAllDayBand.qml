// One all-day event across the days it covers: a tinted strip with the title, square where
// the event runs on beyond the week. A click opens the event; a drag moves it.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The week views' state.
    required property WeekViewState week
    /// Where the drags go.
    required property WeekDragRouter router
    /// The band (a WeekBandRecord).
    required property var record
    readonly property var colors: week.palettes.of(record.calendarID, Theme.dark)
    readonly property color fill: colors.fill ?? Theme.cellInMonth

    objectName: "event-" + record.eventID
    x: record.x
    y: record.y
    width: record.width
    height: 18
    Accessible.role: Accessible.Button
    Accessible.name: record.accessibleLabel
    Accessible.onPressAction: week.openEvent(record.eventID)
    Accessible.selected: selectionMark.marked

    Item {
        anchors.fill: parent
        visible: !origin.isOrigin

        Rectangle {
            anchors.fill: parent
            radius: Theme.chipRadius
            color: root.fill
        }
        Rectangle {
            visible: root.record.continuesBefore
            width: Math.min(4, parent.width)
            height: parent.height
            color: root.fill
        }
        Rectangle {
            visible: root.record.continuesAfter
            x: parent.width - width
            width: Math.min(4, parent.width)
            height: parent.height
            color: root.fill
        }
    }
    Row {
        x: 5
        width: parent.width - 10
        height: parent.height
        spacing: 3
        clip: true
        opacity: origin.contentOpacity

        CalendarMark {
            id: mark

            anchors.verticalCenter: parent.verticalCenter
            calendarID: root.record.calendarID
            color: root.colors.dot
            size: 6
            onlyWhenDifferentiating: true
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - (mark.visible ? 9 : 0)
            text: root.record.title
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.semibold11
            color: root.colors.text ?? Theme.ink
            Accessible.ignored: true
        }
    }
    IncreasedContrastBorder {
        radius: Theme.chipRadius
        borderColor: root.colors.dot ?? Theme.inkSecondary
        borderEnabled: !origin.isOrigin
    }
    WeekOriginStyle {
        id: origin

        isOrigin: root.record.isOrigin
        color: root.colors.dot ?? Theme.inkFill
        radius: Theme.chipRadius
    }
    HoverHighlight { radius: 4 }
    WeekMoveGesture {
        anchors.fill: parent
        router: root.router
        eventID: root.record.eventID
        grabbedDayIndex: root.record.firstIndex
        allDay: true
        onClicked: root.week.openEvent(root.record.eventID)
    }
    HelpTip { text: root.record.tooltip }
    DetailSelectionMark {
        id: selectionMark
        eventID: root.record.eventID
    }
    DetailFocusReturn { eventID: root.record.eventID }
}
