// The calendars a typed hashtag offers: a heading and up to five rows at once, the rest by
// scrolling. The session keeps the highlight and takes the keys; a click on a row picks it.
import QtQuick
import Velmoran.Views

PopoverBackground {
    id: root

    /// The completion: `candidates` (calendarRow values, `hidden` ones noted), `selected` and
    /// `typed`, what follows the "#".
    property var completion: null
    /// function(calendarID): the calendar's dot colour, or undefined.
    property var dotColor: null

    readonly property var candidates: completion && completion.candidates ? completion.candidates : []

    signal pick(int index)

    objectName: "input-completion"
    radius: 9
    fill: Theme.card
    width: 200
    height: column.implicitHeight + 12

    Column {
        id: column
        x: 6
        y: 6
        width: 188
        spacing: 2

        Text {
            leftPadding: 8
            rightPadding: 8
            topPadding: 4
            bottomPadding: 2
            textFormat: Text.PlainText
            font: Theme.semibold10_5
            color: Theme.inkSecondary
            text: "캘린더"
        }
        Flickable {
            objectName: "input-completion-rows"
            width: parent.width
            height: InputViewRules.completionListHeight(root.candidates.length)
            contentHeight: rows.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: rows
                width: parent.width
                spacing: 2
                Repeater {
                    model: root.candidates
                    delegate: CalendarOptionRow {
                        id: option
                        required property var modelData
                        required property int index
                        objectName: "completion-row-" + modelData.id
                        width: rows.width
                        calendarID: modelData.id
                        title: modelData.title
                        typed: root.completion.typed
                        showsHash: true
                        selected: index === root.completion.selected
                        trailing: "⇥ 선택"
                        dotColor: root.dotColor
                        note: modelData.hidden ? "꺼 둠" : ""
                        ClickGesture { onClicked: root.pick(option.index) }
                    }
                }
            }
        }
    }
}
