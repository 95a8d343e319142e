// The 1-point lines left of each of the seven day columns, for a band of the grid.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The week views' state.
    required property WeekViewState week

    width: week.card.innerWidth
    enabled: false

    Repeater {
        model: 7
        Rectangle {
            required property int index
            x: (root.week.card.dayXs[index] ?? 1) - 1
            width: 1
            height: root.height
            color: Theme.weekGridLine
        }
    }
}
