// The move confirmation of a week drag: the card beside the dropped block at its new times,
// inside the card's sides and the timeline's visible band; it follows the block as the
// timeline scrolls.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The week views' state.
    required property WeekViewState week
    /// What part of the timeline is visible.
    required property WeekScrollState scrollState
    /// The card's height at its last layout; 0 until it has been laid out.
    property real measuredHeight: 0
    readonly property point origin: week.confirmOrigin(Qt.rect(0, 0, width, height),
                                                       measuredHeight,
                                                       scrollState.visibleTop,
                                                       scrollState.viewportHeight)

    objectName: "week-confirm-layer"

    MoveConfirmCard {
        x: root.origin.x
        y: root.origin.y
        confirm: root.week.confirm
        bodyText: root.week.confirm.body
        onHeightChanged: if (height > 0) root.measuredHeight = height
        Component.onCompleted: if (height > 0) root.measuredHeight = height
        onAnswered: choice => root.week.answerConfirm(choice)
        onOpenCalendarApp: root.week.openConfirmCalendarApp()
    }
}
