// The row naming the seven days over their columns: the weekday and the date number, today's
// on its mark. Display only.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The week views' state.
    required property WeekViewState week

    Repeater {
        model: root.week.days
        Item {
            id: cell

            required property int index
            required property string dayKey
            required property string weekdayName
            required property int dayNumber
            required property int tone
            required property bool isToday
            required property string accessibleLabel
            readonly property color toneColor: tone === 1 ? Theme.sunday
                                             : tone === 2 ? Theme.saturday : Theme.ink

            objectName: "week-header-" + dayKey
            x: root.week.card.dayXs[index] ?? 0
            width: root.week.card.columnWidth
            height: root.height
            Accessible.role: Accessible.StaticText
            Accessible.name: accessibleLabel

            Row {
                anchors.centerIn: parent
                spacing: 4

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: cell.weekdayName
                    font: Theme.medium12
                    color: cell.toneColor
                    Accessible.ignored: true
                }
                Item {
                    width: 22
                    height: 22

                    TodayMark { active: cell.isToday }
                    Text {
                        anchors.centerIn: parent
                        text: cell.dayNumber
                        font: Theme.semibold12
                        color: cell.isToday ? Theme.onInk : cell.toneColor
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
    WeekColumnLines { week: root.week; height: root.height }
}
