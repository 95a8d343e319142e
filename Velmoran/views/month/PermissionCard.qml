// Why no events can be shown, over the calendar content, with the one step that can fix it:
// the desktop's calendar privacy settings, or loading again.
import QtQuick
import Velmoran.Views

Card {
    id: root

    /// The month views' state.
    required property MonthViewState month
    /// The card's texts and step: {title, body, button, step, buttonID}.
    property var card: month ? month.accessCard : ({})
    /// The button's step, a MonthKinds.CardStep (typed, so that the names are checked).
    readonly property int step: month ? month.accessCard.step : MonthKinds.CardStep.None

    objectName: "permission-card"
    implicitHeight: content.implicitHeight + 32
    height: implicitHeight
    Accessible.role: Accessible.Grouping
    borderOnTop: false

    Column {
        id: content

        x: 16
        y: 16
        width: root.width - 32
        spacing: 8

        SystemSymbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "calendar.badge.exclamationmark"
            size: 22
            color: Theme.inkSecondary
        }
        Text {
            objectName: "permission-card-title"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.card.title ?? ""
            textFormat: Text.PlainText
            font: Theme.bold13
            color: Theme.ink
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "permission-card-body"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.ceil(fontInfo.pixelSize * 1.2) + 3
            text: root.card.body ?? ""
            textFormat: Text.PlainText
            font: Theme.regular12
            color: Theme.inkSecondary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Item {
            width: parent.width
            height: 32
            visible: (root.card.button ?? "") !== ""

            PrimaryButton {
                objectName: root.card.buttonID ?? ""
                anchors.horizontalCenter: parent.horizontalCenter
                y: 4
                width: implicitWidth + 24
                height: 28
                radius: Theme.controlRadius
                text: root.card.button ?? ""
                font: Theme.semibold12_5
                onClicked: {
                    if (root.step === MonthKinds.CardStep.Retry) root.month.retryLoad()
                    else root.month.openPrivacySettings()
                }
            }
        }
    }
}
