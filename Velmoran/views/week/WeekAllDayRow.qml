// The strip of all-day events between the header and the timeline: "종일" in the gutter, the
// day separators, the bands packed into rows, the moved event where it would land, and per day
// a count of the bands with no room.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The week views' state.
    required property WeekViewState week
    /// Where the drags go.
    required property WeekDragRouter router

    objectName: "week-allday-row"
    clip: true

    Text {
        y: 3
        width: root.week.card.hourLabelWidth
        height: 18
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        text: "종일"
        font: Theme.hourLabelFont
        color: Theme.inkSecondary
        Accessible.ignored: true
    }
    WeekColumnLines { week: root.week; height: root.height }
    Repeater {
        model: root.week.days
        Item {
            required property int index
            required property string dayKey

            objectName: "week-allday-" + dayKey
            x: root.week.card.dayXs[index] ?? 0
            width: root.week.card.columnWidth
            height: root.height
            enabled: false
            Accessible.role: Accessible.Cell
            Accessible.name: ""
        }
    }
    Repeater {
        model: root.week.bands
        WeekAllDayBand { week: root.week; router: root.router }
    }
    Repeater {
        model: root.week.allDayMovePreviews
        WeekMovePreview { week: root.week; allDay: true }
    }
    Repeater {
        model: root.week.allDayMores
        Item {
            id: more

            required property var record

            objectName: record.identifier
            x: record.x
            y: 45
            width: moreText.implicitWidth + 8
            height: 14
            Accessible.role: Accessible.Button
            Accessible.name: record.accessibleLabel
            Accessible.onPressAction: root.week.openAllDayMore(record.dayIndex, Qt.rect(0, 0, 0, 0))

            Text {
                id: moreText

                anchors.centerIn: parent
                text: more.record.text
                font: Theme.nowLabelFont
                color: Theme.inkSecondary
                Accessible.ignored: true
            }
            HoverHighlight { radius: 4 }
            PanelFrame { id: frame }
            ClickGesture { onClicked: root.week.openAllDayMore(more.record.dayIndex, frame.frame) }
        }
    }
}
