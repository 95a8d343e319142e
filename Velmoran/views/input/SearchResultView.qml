// The answer to a search line under the input: the failure box, or the summary box followed by
// the notices, the empty message and the list (nothing while loading); then the key hints.
import QtQuick
import Velmoran.Views

Column {
    id: root

    property InputSession session: null
    /// The answer list's height limit.
    property real maxListHeight: 330
    /// function(calendarID): the calendar's dot colour, or undefined.
    property var dotColor: null

    readonly property SearchViewState search: answer
    readonly property string phase: answer.phase

    objectName: "search-result"
    spacing: 12
    Accessible.role: Accessible.Grouping

    SearchViewState {
        id: answer
        session: root.session
    }

    SearchFailureBox {
        visible: root.phase === "failed"
        width: root.width
        onRetry: answer.retry()
    }
    SummaryBox {
        visible: root.phase === "ready"
        width: root.width
        search: answer
    }
    Column {
        objectName: "search-notices"
        visible: root.phase === "ready" && answer.notices.length > 0
        width: root.width
        spacing: 4
        // 8 below the summary box, not 12.
        topPadding: -4
        Repeater {
            model: root.phase === "ready" ? answer.notices : []
            delegate: NoticeLine {
                required property string modelData
                objectName: "search-notice"
                width: parent ? parent.width : 0
                text: modelData
            }
        }
    }
    SearchEmptyView {
        visible: root.phase === "ready" && answer.emptyMessage !== ""
        width: root.width
        message: answer.emptyMessage
    }
    Loader {
        // A list placed anew starts at the top.
        active: root.phase === "ready" && answer.items.contentHeight > 0
        visible: active
        width: root.width
        sourceComponent: SearchList {
            width: root.width
            search: answer
            maxHeight: root.maxListHeight
            dotColor: root.dotColor
        }
    }
    SearchKeyRow {
        width: root.width
        search: answer
    }
}
