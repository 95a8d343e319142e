// The rows under the card's header: the title, the date and time with their notes, the
// recurrence and a divider. In view mode each row is a text that starts editing its field
// when clicked; the draft's focused field shows its editor. Behind the rows, while time is
// being entered, a click on empty space ends it. Drawn at 40 % for a removed event.
import QtQuick
import Velmoran.Views

Item {
    id: root

    required property DetailViewState view
    /// The rule editor's state, one for the window.
    required property RecurrenceViewState recurrence
    readonly property detailBodyFacts body: view.body
    /// The largest y in the body a floating panel may reach.
    property real bottomLimit: 0
    /// The room above the body a floating panel may use.
    property real topRoom: 0
    readonly property real timeRowBottom: dateTimeBlock.y + dateTimeBlock.height
    readonly property bool timePanelAbove:
        DetailRules.timePanelAbove(timeRowBottom, bottomLimit, topRoom)
    readonly property alias titleRow: titleText
    /// The label column of the rows under the divider.
    property real labelWidth: 56
    /// The host's TimePickerFloatingLayer that draws the date and time rows' panels.
    property Item pickerLayer: null
    readonly property bool recurrenceLine: body.recurrenceForm === DetailKinds.RecurrenceForm.Line
    readonly property bool recurrenceReadOnly:
        body.recurrenceForm === DetailKinds.RecurrenceForm.ReadOnly

    objectName: "detail-body"
    implicitHeight: column.implicitHeight
    opacity: view.removed ? 0.4 : 1

    MouseArea {
        objectName: "detail-time-dismiss"
        anchors.fill: parent
        visible: root.body.endsTimeEntry
        Accessible.ignored: true
        onClicked: root.view.endTimeEntry()
    }

    Column {
        id: column
        width: root.width

        Item {
            objectName: "detail-title-block"
            width: column.width
            height: titleColumn.height + 8
            Column {
                id: titleColumn
                y: 8
                width: parent.width
                spacing: 2
                Text {
                    id: titleText
                    objectName: "detail-row-title"
                    visible: !root.body.titleEditing
                    width: parent.width
                    text: root.body.title !== "" ? root.body.title : "제목"
                    textFormat: Text.PlainText
                    font: Theme.sectionTitle
                    color: root.body.title !== "" ? Theme.ink : Theme.inkSecondary
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    activeFocusOnTab: root.view.canEdit
                    Accessible.role: root.view.canEdit ? Accessible.Button : Accessible.StaticText
                    Accessible.name: "제목, " + root.body.title
                    Accessible.ignored: !visible
                    Accessible.description: root.view.canEdit ? "눌러서 고치기" : ""
                    Accessible.onPressAction: root.view.beginFieldEdit("title")
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.view.beginFieldEdit("title")
                    }
                    DetailStopRing { stop: "title"; currentStop: root.view.currentStop }
                    DetailChangedMark { changed: root.body.titleChanged }
                }
                DetailInput {
                    visible: root.body.titleEditing
                    width: parent.width
                    Loader {
                        active: root.body.titleEditing
                        anchors.fill: parent
                        sourceComponent: KeyTextField {
                            objectName: "detail-edit-title"
                            text: root.body.title
                            cursor: root.body.title.length
                            font: Theme.sectionTitle
                            accessibilityLabel: "제목 고치기"
                            keyHandler: (key, command) => root.view.editKey(key, command)
                            onEdited: text => root.view.setTitle(text)
                        }
                    }
                }
                DetailRowNote {
                    visible: root.body.titleWarning !== ""
                    width: parent.width
                    level: DetailKinds.NoteLevel.Warning
                    text: root.body.titleWarning
                    identifier: "detail-warning-title"
                }
            }
        }

        DetailDateTimeBlock {
            id: dateTimeBlock
            z: 1
            width: column.width
            view: root.view
            placeAbove: root.timePanelAbove
            pickerLayer: root.pickerLayer
        }

        Column {
            objectName: "detail-recurrence-block"
            visible: root.recurrenceLine || root.recurrenceReadOnly
            width: column.width
            topPadding: 4
            spacing: 2
            Text {
                id: recurrenceText
                objectName: "detail-row-recurrence"
                width: parent.width
                text: root.body.recurrenceText
                textFormat: Text.PlainText
                font: Theme.bodyFont
                color: Theme.inkSecondary
                wrapMode: Text.Wrap
                Accessible.role: root.view.canEdit && root.recurrenceLine
                                 ? Accessible.Button : Accessible.StaticText
                Accessible.name: "반복, " + root.body.recurrenceText
                Accessible.ignored: !visible
                Accessible.onPressAction: root.view.beginFieldEdit("recurrence")
                MouseArea {
                    anchors.fill: parent
                    enabled: root.recurrenceLine
                    onClicked: root.view.beginFieldEdit("recurrence")
                }
                DetailStopRing { stop: "recurrence"; currentStop: root.view.currentStop }
                DetailChangedMark { changed: root.body.recurrenceChanged }
            }
            HoverButton {
                objectName: "detail-recurrence-open-calendar"
                visible: root.recurrenceReadOnly && root.view.canEdit
                width: parent.width
                height: Math.max(24, noticeRow.implicitHeight)
                Accessible.role: Accessible.Button
                Accessible.name: "이 반복은 캘린더 앱에서 고칠 수 있어요. 캘린더 앱에서 열기"
                Accessible.ignored: !visible
                Accessible.onPressAction: root.view.openInCalendarApp()
                onClicked: root.view.openInCalendarApp()
                Row {
                    id: noticeRow
                    width: parent.width
                    spacing: 3
                    Text {
                        id: noticeText
                        width: Math.min(implicitWidth, parent.width - 15)
                        text: "이 반복은 캘린더 앱에서 고칠 수 있어요."
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.hintFont
                        color: Theme.inkSecondary
                        Accessible.ignored: true
                    }
                    SystemSymbol {
                        y: noticeText.baselineOffset - size
                        name: "arrow.up.right"
                        size: 9
                        color: Theme.inkSecondary
                    }
                }
                HelpTip { text: "캘린더 앱에서 열기" }
            }
        }

        Loader {
            active: root.body.recurrenceForm === DetailKinds.RecurrenceForm.Panel
            visible: active
            width: column.width
            sourceComponent: RecurrencePanel { recurrence: root.recurrence }
        }

        Item {
            width: column.width
            height: 21
            Rectangle {
                objectName: "detail-body-divider"
                y: 10
                width: parent.width
                height: 1
                color: Theme.hairline
                Accessible.ignored: true
            }
        }

        DetailOtherRows {
            width: column.width
            view: root.view
            labelWidth: root.labelWidth
        }
        DetailAddItems {
            visible: root.view.canEdit && root.body.addItems.length > 0
            view: root.view
        }
    }
}
