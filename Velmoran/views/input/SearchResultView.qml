// The answer to a search line under the input: the failure box, or the summary box followed by
// the notices, the empty message and the list (nothing while loading), or by the card of an
// event opened from the answer; then the key hints, the open card's while it is shown.
import QtQuick
import Velmoran.Views

Column {
    id: root

    property InputSession session: null
    /// The answer list's height limit.
    property real maxListHeight: 330
    /// function(calendarID): the calendar's dot colour, or undefined.
    property var dotColor: null
    /// The application state; without it no card is shown inside the answer.
    property AppState appState: null
    /// The window's detail card and rule editor states, which the card inside the answer draws.
    property DetailViewState detail: null
    property RecurrenceViewState recurrence: null
    /// The host shows no scroll indicators.
    property bool scrollerHidden: false

    readonly property SearchViewState search: answer
    readonly property int phase: answer.phase
    readonly property bool detailShown: answer.detailShown
    readonly property bool listShown: phase === SearchViewState.Phase.Ready && !detailShown

    objectName: "search-result"
    spacing: 12
    Accessible.role: Accessible.Grouping

    SearchViewState {
        id: answer
        session: root.session
        headlineInk: Theme.ink
        headlineMutedInk: Theme.inkSecondary
        appState: root.appState
    }

    SearchFailureBox {
        visible: root.phase === SearchViewState.Phase.Failed
        width: root.width
        onRetry: answer.retry()
    }
    SummaryBox {
        visible: root.phase === SearchViewState.Phase.Ready
        width: root.width
        search: answer
    }
    Column {
        objectName: "search-notices"
        visible: root.listShown && answer.notices.length > 0
        width: root.width
        spacing: 4
        // 8 below the summary box, not 12.
        topPadding: -4
        Repeater {
            model: root.listShown ? answer.notices : []
            delegate: NoticeLine {
                required property string modelData
                objectName: "search-notice"
                width: parent ? parent.width : 0
                text: modelData
            }
        }
    }
    SearchEmptyView {
        visible: root.listShown && answer.emptyMessage !== ""
        width: root.width
        message: answer.emptyMessage
    }
    Loader {
        // A list placed anew starts at the top.
        active: root.listShown && answer.items.contentHeight > 0
        visible: active
        width: root.width
        sourceComponent: SearchList {
            width: root.width
            search: answer
            maxHeight: root.maxListHeight
            dotColor: root.dotColor
            scrollerHidden: root.scrollerHidden
        }
    }
    Loader {
        // Placed anew each time, so the card's own state starts empty.
        active: root.phase === SearchViewState.Phase.Ready && root.detailShown
        visible: active
        width: root.width
        sourceComponent: SearchDetailView {
            view: root.detail
            recurrence: root.recurrence
            maxHeight: root.maxListHeight
        }
    }
    SearchKeyRow {
        visible: !root.detailShown
        width: root.width
        search: answer
    }
    SearchDetailKeyRow {
        visible: root.detailShown
        width: root.width
        editing: answer.detailEditing
    }
}
