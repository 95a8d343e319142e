// Stand-in until the day-list views arrive: the day's list card over the panel content.
import QtQuick
import Velmoran.Views

Item {
    /// The application state.
    property AppState appState: null
    /// The open day list.
    property var list: null
    /// The area the card stays in.
    property rect container

    objectName: "day-list-layer"
}
