// The 24-hour timeline inside the week card's scroll view, back to front: today's column
// tint, the hour lines with their labels in the gutter, the day separators, the empty time
// that takes drags and double clicks to create, the event blocks
// and "+N" blocks of the columns, the moved event where it would land, the now line and the
// block of a new event.
// The state reads the now line again at every minute's turn.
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
    /// The hours whose labels an off-screen badge stands on.
    property var coveredHours: []

    Rectangle {
        objectName: "week-today-tint"
        visible: root.week.todayIndex >= 0
        x: root.week.card.dayXs[root.week.todayIndex] ?? 0
        width: root.week.card.columnWidth
        height: root.height
        color: Theme.todayColumn
    }
    Item {
        anchors.fill: parent
        enabled: false

        Repeater {
            model: 25
            Item {
                id: hourRow

                required property int index
                readonly property real lineY: index * 36 + 8

                Rectangle {
                    objectName: "week-hour-" + String(hourRow.index).padStart(2, "0")
                    x: root.week.card.gutter
                    y: hourRow.lineY
                    width: Math.max(0, root.width - root.week.card.gutter)
                    height: 1
                    color: Theme.weekGridLine
                    // Drawing only, like its label: the lines scrolled out of the card would
                    // stand in the tree as hidden separators.
                    Accessible.ignored: true
                }
                Text {
                    objectName: "week-hour-label-" + String(hourRow.index).padStart(2, "0")
                    // The now label and the badges take precedence over an hour's label.
                    visible: hourRow.index <= 23 && hourRow.index !== root.week.now.hiddenHour
                             && root.coveredHours.indexOf(hourRow.index) < 0
                    y: hourRow.lineY - 6 + 0.5
                    width: root.week.card.hourLabelWidth
                    height: 12
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    text: root.week.hourLabels[hourRow.index] ?? ""
                    font: Theme.hourLabelFont
                    // Hangul drawn by the desktop's fonts may be wider than the gutter allows;
                    // such a label shrinks to its frame rather than run off the card's edge.
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: 5
                    color: Theme.inkSecondary
                    Accessible.ignored: true
                }
            }
        }
    }
    WeekColumnLines { week: root.week; height: root.height }
    Repeater {
        model: 7
        WeekCreateLayer {
            required property int index

            objectName: "week-create-" + index
            router: root.router
            dayIndex: index
            x: root.week.card.dayXs[index] ?? 0
            width: root.week.card.columnWidth
            height: root.height
            Accessible.ignored: true
        }
    }
    Repeater {
        model: root.week.blocks
        WeekEventBlock {
            week: root.week
            scrollState: root.scrollState
            router: root.router
        }
    }
    Repeater {
        model: root.week.mores
        WeekMoreBlock {
            week: root.week
        }
    }
    Repeater {
        model: root.week.movePreviews
        WeekMovePreview { week: root.week }
    }
    Loader {
        anchors.fill: parent
        active: root.week.now.shown
        sourceComponent: WeekNowLine { week: root.week }
    }
    Loader {
        active: root.week.placeholder.shown
        sourceComponent: WeekPlaceholderView { week: root.week }
    }
    // In front of all the above and moving with it: a scroll repaints the viewport as one
    // rectangle.
    RepaintArea { anchors.fill: parent }
}
