// The week card: the day header, the all-day row and the 24-hour timeline scrolling under
// them, in one rounded card. Every measure comes from the week views' state; the card reports
// its width and follows what the timeline shows in its own scroll state.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The application state.
    required property AppState appState
    /// The week views' state.
    required property WeekViewState week
    /// The month views' state, which the quick-add form reads.
    property MonthViewState month
    /// What part of the timeline is visible.
    readonly property WeekScrollState scrollState: WeekScrollState {}
    /// Where the card's drags go; it scrolls the timeline at its edges.
    readonly property WeekDragRouter router: WeekDragRouter {
        week: root.week
        scrollState: root.scrollState
        card: root
        onScrollRequested: top => root.scrollTo(top)
    }

    // Moves the timeline to content y `y`, kept inside the content.
    function scrollTo(y) {
        timeline.contentY = Math.max(0, Math.min(y, timeline.contentHeight - timeline.height))
    }
    function applyScrollReset() {
        if (!week) return
        const target = week.takeScrollReset(scrollState)
        if (target !== undefined) timeline.contentY = target
    }

    objectName: "week-view"
    Accessible.role: Accessible.Pane
    Accessible.name: ""
    onWidthChanged: if (week) week.setCardWidth(width)
    Component.onCompleted: {
        week.setCardWidth(width)
        applyScrollReset()
    }

    Connections {
        target: root.week
        function onScrollResetTokenChanged() { root.applyScrollReset() }
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.gridRadius
        color: Theme.cellInMonth
        clip: true

        Column {
            anchors.fill: parent

            WeekHeaderRow {
                week: root.week
                width: parent.width
                height: 34
            }
            Rectangle { width: parent.width; height: 1; color: Theme.hairline }
            WeekAllDayRow {
                week: root.week
                router: root.router
                width: parent.width
                height: root.week.card.allDayHeight
            }
            Rectangle { width: parent.width; height: 1; color: Theme.hairline }
            Item { width: parent.width; height: 8 }
            Flickable {
                id: timeline

                objectName: "week-scroll"
                x: 1
                width: Math.max(parent.width - 2, 0)
                height: Math.max(parent.height - 34 - 1 - root.week.card.allDayHeight - 1 - 8, 0)
                contentWidth: root.week.card.innerWidth
                contentHeight: 880
                // The 8:00 line, until the first scroll-back once the viewport is measured.
                contentY: 288
                boundsBehavior: Flickable.StopAtBounds
                interactive: !root.week.scrollLocked
                clip: true

                onContentYChanged: root.scrollState.visibleTop = contentY
                onHeightChanged: {
                    root.scrollState.viewportHeight = height
                    root.applyScrollReset()
                }
                onMovingChanged: root.scrollState.isScrolling = moving
                Component.onCompleted: {
                    root.scrollState.visibleTop = contentY
                    root.scrollState.viewportHeight = height
                    root.applyScrollReset()
                }

                WeekTimelineContent {
                    week: root.week
                    scrollState: root.scrollState
                    router: root.router
                    coveredHours: badges.coveredHours
                    width: root.week.card.innerWidth
                    height: 880
                }
            }
        }
        WeekOffscreenBadges {
            id: badges

            x: timeline.x
            y: timeline.y
            width: timeline.width
            height: timeline.height
            week: root.week
            scrollState: root.scrollState
            onScrollRequested: y => root.scrollTo(y)
        }
    }
    // The border over the content, inside the card's edge.
    Rectangle {
        anchors.fill: parent
        radius: Theme.gridRadius
        color: "transparent"
        border.width: 1
        border.color: Theme.hairline
    }
    // Over the card, outside its clip: the quick-add card of a draft on this week.
    Loader {
        anchors.fill: parent
        active: root.week.quickAdd.shown
        sourceComponent: WeekQuickAddOverlay {
            appState: root.appState
            week: root.week
            scrollState: root.scrollState
            month: root.month
        }
    }
    // Over the card, outside its clip: the confirmation of a move on this week.
    Loader {
        anchors.fill: parent
        active: root.week.confirm.shown
        sourceComponent: MoveConfirmOverlay {
            week: root.week
            scrollState: root.scrollState
        }
    }
}
