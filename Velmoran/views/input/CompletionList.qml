// The calendars a typed hashtag offers: up to five rows at once, the rest by scrolling. The
// session keeps the highlight and takes the keys; a click on a row picks it.
import QtQuick
import Velmoran.Views

CalendarPickList {
    id: root

    /// The completion: `candidates` (calendarRow values, `hidden` ones noted), `selected` and
    /// `typed`, what follows the "#".
    property var completion: null
    /// function(calendarID): the calendar's dot colour, or undefined.
    property var dotColor: null

    readonly property var candidates: completion && completion.candidates ? completion.candidates : []

    signal pick(int index)

    objectName: "input-completion"
    rowsName: "input-completion-rows"
    rowsHeight: InputViewRules.completionListHeight(candidates.length)
    model: candidates
    delegate: CalendarOptionRow {
        id: option
        required property var modelData
        required property int index
        objectName: "completion-row-" + modelData.id
        width: root.rowWidth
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
