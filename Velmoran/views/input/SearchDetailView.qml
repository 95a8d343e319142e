// The card of an event opened from a search answer, in the place of the answer's list, with
// room for 90 more points than the list had.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The application state.
    required property AppState appState
    /// The answer list's height limit.
    property real maxHeight: 300
    readonly property DetailViewState view: DetailViewState { appState: root.appState }

    implicitWidth: card.width
    implicitHeight: card.height

    DetailCardView {
        id: card
        view: root.view
        maxHeight: SearchViewRules.detailMaxHeight(root.maxHeight)
        inSearch: true
    }
}
