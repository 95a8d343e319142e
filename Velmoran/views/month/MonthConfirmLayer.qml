// The move confirmation of a month drag: the card beside the day the event was dropped on,
// kept inside the content area. Its host lays it over the whole content stack.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The month views' state.
    required property MonthViewState month
    /// The area the card stays in, in this layer's coordinates.
    property rect container: Qt.rect(16, 12, width - 32, height - 24)
    /// The card's height at its last layout; 0 until it has been laid out.
    property real measuredHeight: 0
    readonly property point origin: month.confirmOrigin(container, measuredHeight > 0 ? measuredHeight
                                                                                   : month.confirm.estimate)

    objectName: "month-confirm-layer"

    MoveConfirmCard {
        id: card

        x: root.origin.x
        y: root.origin.y
        confirm: root.month.confirm
        bodyText: root.month.confirm.body || ""
        onHeightChanged: if (height > 0) root.measuredHeight = height
        Component.onCompleted: if (height > 0) root.measuredHeight = height
        onAnswered: choice => root.month.answerConfirm(choice)
        onOpenCalendarApp: root.month.openConfirmCalendarApp()
    }
}
