// Asks before a time change reaches the attendees of an event the user organises: save, or
// back to the draft.
import QtQuick
import Velmoran.Views

DetailConfirmCard {
    id: root

    required property DetailViewState view
    /// The title quoted in the body.
    required property string title

    objectName: "detail-attendee-confirm"
    heading: "참석자가 있는 일정이에요"
    body: DetailRules.attendeeBody(title)
    bodyIdentifier: "detail-attendee-body"

    DetailConfirmButton {
        objectName: "confirm-save"
        text: "저장"
        look: DetailConfirmButton.Look.Primary
        onClicked: root.view.answerConfirm("attendees", "save")
    }
    DetailConfirmButton {
        objectName: "confirm-cancel"
        text: "취소"
        look: DetailConfirmButton.Look.Quiet
        onClicked: root.view.answerConfirm("attendees", "cancel")
    }
}
