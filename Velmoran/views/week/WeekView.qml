// Stand-in until the week views arrive: the week's timeline.
import QtQuick
import Velmoran.Views

Rectangle {
    /// The application state.
    property AppState appState: null

    objectName: "week-view"
    radius: 8
    color: Theme.cellInMonth
}
