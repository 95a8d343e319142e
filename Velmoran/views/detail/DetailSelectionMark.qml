// Marks the block whose detail card is open. Stands in until the detail views arrive: it
// takes its inputs and draws nothing.
import QtQuick
import Velmoran.Views

Item {
    /// The month views' state.
    property MonthViewState month
    /// The event the host shows.
    property string eventID

    anchors.fill: parent
    enabled: false
    Accessible.ignored: true
}
