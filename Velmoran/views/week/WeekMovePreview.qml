// One lifted piece of the event being moved, where it would land: a block with its new times
// on the timeline, or a band with its title in the all-day row, in the calendar's colours
// with a solid outline and a shadow. A block going back slides there unless motion is
// reduced; otherwise it jumps from place to place. It takes no input.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The week views' state.
    required property WeekViewState week
    /// The piece (a WeekMovePreviewRecord).
    required property var record
    /// The row it is drawn in: the index among the pieces.
    required property int index
    /// A band of the all-day row rather than a block of the timeline.
    property bool allDay: false
    readonly property var colors: week.palettes.of(record.calendarID, Theme.dark)
    readonly property real radius: allDay ? 4 : 5
    readonly property bool slides: !allDay && week.moveReturning
                                   && !AccessibilityEnvironment.systemReduceMotion

    objectName: (allDay ? "week-allday-move-preview-" : "week-move-preview-") + index
    x: record.x
    y: record.y
    width: record.width
    height: record.height
    enabled: false
    Accessible.ignored: true

    Behavior on x {
        enabled: root.slides
        NumberAnimation { duration: 150; easing.type: Easing.OutQuad }
    }
    Behavior on y {
        enabled: root.slides
        NumberAnimation { duration: 150; easing.type: Easing.OutQuad }
    }

    SoftShadow {
        anchors.fill: parent
        color: Theme.dragShadow
        radius: root.radius
        blur: 6
        offsetY: 3
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.colors.fill ?? Theme.card
        border.width: 1.5
        border.color: root.colors.dot ?? Theme.inkFill
    }
    Column {
        x: 5
        y: root.allDay ? 0 : 2

        Repeater {
            model: root.record.lines
            Text {
                required property string modelData

                width: root.allDay ? Math.max(root.width - 10, 0) : implicitWidth
                height: root.allDay ? 18 : implicitHeight
                elide: root.allDay ? Text.ElideRight : Text.ElideNone
                verticalAlignment: Text.AlignVCenter
                text: modelData
                font: root.allDay ? Theme.semibold11 : Theme.weekTimeFont
                color: root.colors.text ?? Theme.ink
                Accessible.ignored: true
            }
        }
    }
}
