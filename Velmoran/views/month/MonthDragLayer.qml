// Stand-in until the month drag views arrive: the dragged event's ghost; it draws nothing.
import QtQuick
import Velmoran.Views

Item {
    /// The month views' state.
    required property MonthViewState app
}
