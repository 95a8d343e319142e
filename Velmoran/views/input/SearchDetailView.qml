// The card of an event opened from a search answer, in the place of the answer's list, with
// room for 90 more points than the list had.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The detail card's state, one for the window.
    required property DetailViewState view
    /// The rule editor's state, one for the window.
    required property RecurrenceViewState recurrence
    /// The answer list's height limit.
    property real maxHeight: 300

    // The width comes from the answer's column; the card in a search takes it, since its frame
    // follows its parent's width rather than a fixed one.
    implicitHeight: card.height

    DetailCardView {
        id: card
        width: root.width
        view: root.view
        recurrence: root.recurrence
        maxHeight: SearchViewRules.detailMaxHeight(root.maxHeight)
        inSearch: true
    }
}
