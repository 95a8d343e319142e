// The current time across its day's column: a 1.5-point line, a dot at its left end and the
// time in the hour gutter at the same height. Clicks pass through to what lies below.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The week views' state.
    required property WeekViewState week
    readonly property real columnX: week.card.dayXs[week.now.dayIndex] ?? 0

    enabled: false

    Rectangle {
        objectName: "week-now-rule"
        x: root.columnX
        y: root.week.now.lineTop
        width: root.week.card.columnWidth
        height: 1.5
        color: Theme.inkFill
    }
    Rectangle {
        x: root.columnX - 3.5
        y: root.week.now.y - 3.5
        width: 7
        height: 7
        radius: 3.5
        color: Theme.inkFill
    }
    // Ends 6 points before the gutter's end, like the hour labels; a text wider than the
    // frame shrinks to it, as they do, rather than run off the card's edge.
    Item {
        objectName: "week-now-line"
        y: root.week.now.y - 6
        width: root.week.card.hourLabelWidth
        height: 12
        Accessible.role: Accessible.StaticText
        Accessible.name: root.week.now.accessibleLabel

        Rectangle {
            x: parent.width - label.contentWidth - 2
            width: label.contentWidth + 2
            height: parent.height
            color: Theme.cellInMonth
        }
        Text {
            id: label

            objectName: "week-now-label"
            x: 2
            width: parent.width - 2
            height: parent.height
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: 5
            text: root.week.now.text
            font: Theme.nowLabelFont
            color: Theme.ink
            Accessible.ignored: true
        }
    }
}
