// Asks before the open event is deleted: this occurrence or the following ones too for a
// series, else one delete, and always cancel. The keys are the panel's key handling's; the
// buttons hand their answer to the model.
import QtQuick
import Velmoran.Views

DetailConfirmCard {
    id: root

    required property DetailViewState view
    readonly property detailDeleteFacts facts: view.deletion

    objectName: "detail-delete-confirm"
    heading: facts.heading
    body: facts.body
    bodyIdentifier: "detail-delete-body"

    DetailConfirmButton {
        objectName: "confirm-this"
        visible: root.facts.recurring
        text: "이 일정만"
        look: DetailConfirmButton.Look.Destructive
        ringed: true
        onClicked: root.view.answerConfirm("delete", "this")
    }
    DetailConfirmButton {
        objectName: "confirm-future"
        visible: root.facts.recurring
        text: root.facts.futureLabel
        look: DetailConfirmButton.Look.Destructive
        onClicked: root.view.answerConfirm("delete", "future")
    }
    DetailConfirmButton {
        objectName: "confirm-delete"
        visible: !root.facts.recurring
        text: "삭제"
        look: DetailConfirmButton.Look.Delete
        ringed: true
        onClicked: root.view.answerConfirm("delete", "delete")
    }
    DetailConfirmButton {
        objectName: "confirm-cancel"
        text: "취소"
        look: DetailConfirmButton.Look.Quiet
        onClicked: root.view.answerConfirm("delete", "cancel")
    }
}
