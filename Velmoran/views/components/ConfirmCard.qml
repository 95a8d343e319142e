// The card that asks before a change goes ahead: a heading, the sentence of what will happen
// and the answers under them; a tap between the answers ends on the card. It has a fixed width
// and no place of its own; its host places it. The month's and the week's move questions and
// the detail card's rule question are this card with their own texts and answers.
import QtQuick
import Velmoran.Views

Card {
    id: root

    property string heading
    /// A long heading wraps rather than running on.
    property bool headingWraps: false
    /// The heading takes the keyboard when the card is made, and on Tab.
    property bool headingTakesFocus: false
    /// The sentence under the heading, and its object name.
    property string body
    property string bodyName
    /// The answers, top to bottom, each as wide as the text.
    property alias answers: answerColumn.data

    width: 196
    implicitHeight: content.implicitHeight + 24
    height: implicitHeight
    Accessible.role: Accessible.Grouping
    Component.onCompleted: if (headingTakesFocus) headingText.forceActiveFocus()

    // Taps between the answers end here, not on what lies beneath.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }
    Column {
        id: content

        x: 12
        y: 12
        width: 172
        spacing: 8

        Text {
            id: headingText

            width: parent.width
            text: root.heading
            textFormat: Text.PlainText
            wrapMode: root.headingWraps ? Text.Wrap : Text.NoWrap
            font: Theme.bold13
            color: Theme.ink
            activeFocusOnTab: root.headingTakesFocus
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            objectName: root.bodyName
            width: parent.width
            text: root.body
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: bodyMetrics.height + 3
            font: Theme.regular12
            color: Theme.inkSecondary
            FontMetrics {
                id: bodyMetrics
                font: Theme.regular12
            }
        }
        Column {
            id: answerColumn

            width: parent.width
            topPadding: 2
            spacing: 6
        }
    }
}
