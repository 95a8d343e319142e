// Asks which occurrences a saved edit of a series changes: this one, or the following ones
// too. Where the app cannot split the series, the calendar program is offered instead of
// the second choice.
import QtQuick
import Velmoran.Views

DetailConfirmCard {
    id: root

    required property DetailViewState view
    /// The title quoted in the body.
    required property string title
    required property bool firstOccurrence
    required property bool withAttendees
    required property bool futureBlocked

    objectName: "detail-recurring-confirm"
    heading: "반복 일정이에요"
    body: DetailRules.recurringBody(title, withAttendees)
    bodyIdentifier: "detail-recurring-body"

    DetailConfirmButton {
        objectName: "confirm-this"
        text: "이 일정만"
        look: DetailConfirmButton.Look.Primary
        onClicked: root.view.answerConfirm("recurring", "this")
    }
    // The following occurrences, or where they can be changed instead.
    Loader {
        width: parent.width
        sourceComponent: root.futureBlocked ? seriesNotice : futureButton
    }
    Component {
        id: futureButton
        DetailConfirmButton {
            objectName: "confirm-future"
            text: DetailRules.futureLabel(root.firstOccurrence)
            onClicked: root.view.answerConfirm("recurring", "future")
        }
    }
    Component {
        id: seriesNotice
        SeriesCalendarAppNotice {
            onOpen: root.view.openInCalendarApp()
        }
    }
    DetailConfirmButton {
        objectName: "confirm-cancel"
        text: "취소"
        look: DetailConfirmButton.Look.Quiet
        onClicked: root.view.answerConfirm("recurring", "cancel")
    }
}
