// Stand-in until the detail views arrive: the open event's card over the panel content.
import QtQuick
import Velmoran.Views

Item {
    /// The application state.
    property AppState appState: null
    /// The area the card stays in.
    property rect container

    objectName: "detail-card-layer"
}
