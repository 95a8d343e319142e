// The quick-add form's card, for the month surface or the week's draft: the rows (title, date,
// time, calendar) in a box that scrolls past what the host allows, the typed line, the status
// line, the key hints with the cancel button, and over it all the calendar list and the time
// picker. Nothing while the surface has no form. Every change goes to the form's state.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

Card {
    id: root

    /// The application state.
    property AppState appState: null
    /// The month views' state.
    property MonthViewState month
    /// Which form it shows, a QuickFormKinds.Surface.
    property int surface: QuickFormKinds.Surface.Month
    /// The largest height the box may take.
    property real maxHeight
    /// The rows' natural height, until they have been measured.
    property real rowsHeight: rows.implicitHeight > 0 ? rows.implicitHeight : 160
    /// The content size of the window that shows the box.
    readonly property size hostWindowSize: Window.window ? Qt.size(Window.window.width, Window.window.height)
                                                        : Qt.size(-1, -1)

    readonly property QuickFormViewState quick: QuickFormViewState {
        appState: root.appState
        surface: root.surface
    }
    readonly property quickFormShown form: quick.form
    readonly property real rowsBoxHeight: quick.rowsBoxHeight(maxHeight, rowsHeight)

    objectName: surface === QuickFormKinds.Surface.Month ? "month-quick-add" : "quick-add"
    visible: appState === null || form.shown
    implicitWidth: 300
    implicitHeight: appState === null ? rowsBoxHeight + 26 : content.implicitHeight + 26
    radius: Theme.cardRadius
    Accessible.role: Accessible.Grouping
    Accessible.name: "일정 입력"
    shadowed: false
    borderOnTop: false

    TapHandler { onTapped: root.quick.tapped() }
    // The hover stops at the card: the grid under it shows no help text or hover tint.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        hoverEnabled: true
        Accessible.ignored: true
    }

    Column {
        id: content
        visible: root.form.shown
        x: 13
        y: 13
        width: 274
        spacing: 8

        Rectangle {
            id: rowsBox
            width: parent.width
            height: root.rowsBoxHeight
            radius: Theme.cardRadius
            color: Theme.summaryFill
            border.color: Theme.softDivider
            clip: true
            Flickable {
                anchors.fill: parent
                anchors.margins: 1
                contentHeight: rows.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: rows
                    width: parent.width
                    QuickFormRowView {
                        width: rows.width
                        quick: root.quick
                        row: root.quick.titleRow
                        content: QuickFormValueField {
                            quick: root.quick
                            focusValue: QuickFormKinds.Focus.Title
                            rowName: "title"
                            text: root.quick.titleRow.value
                            // The row's label already says 제목; the empty value asks for it.
                            placeholder: "입력해 주세요"
                            spokenLabel: "제목"
                            semibold: true
                        }
                    }
                    Rectangle { width: rows.width; height: 1; color: Theme.hairline }
                    QuickFormRowView {
                        width: rows.width
                        quick: root.quick
                        row: root.quick.dateRow
                        content: root.form.isRange ? dateRange : dateSingle
                    }
                    Rectangle { width: rows.width; height: 1; color: Theme.hairline }
                    QuickFormRowView {
                        id: timeRow
                        width: rows.width
                        quick: root.quick
                        row: root.quick.timeRow
                        content: QuickFormTimeContent { quick: root.quick }
                    }
                    Rectangle { width: rows.width; height: 1; color: Theme.hairline }
                    QuickFormRowView {
                        id: calendarRow
                        width: rows.width
                        quick: root.quick
                        row: root.quick.calendarRow
                        content: calendarContent
                    }
                }
            }
        }
        Box {
            width: parent.width
            height: 28
            enabled: !root.form.isSaving
            KeyTextField {
                objectName: "quickadd-input"
                x: 8
                width: parent.width - 16
                height: parent.height
                text: root.form.text
                cursor: root.form.text.length
                font: Theme.bodyFont
                focusToken: root.form.textFocusToken
                accessibilityLabel: "일정 입력"
                keyHandler: (key, command) => root.quick.key(key, command)
                onEdited: text => root.quick.typeLine(text)
            }
            Text {
                x: 8
                width: parent.width - 16
                height: parent.height
                visible: root.form.text.length === 0
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                textFormat: Text.PlainText
                font: Theme.bodyFont
                color: Theme.inkSecondary
                text: "또는 글로 입력 (예: 3시 팀 회의 #회사)"
                Accessible.ignored: true
            }
            TapHandler {
                gesturePolicy: TapHandler.DragThreshold
                grabPermissions: PointerHandler.ApprovesTakeOverByAnything
                onTapped: root.quick.tapped()
            }
        }
        Item {
            width: parent.width
            height: 14
            Row {
                objectName: root.form.statusKind === QuickFormKinds.Status.Error
                            ? (root.surface === QuickFormKinds.Surface.Month ? "month-quick-add-error" : "quick-add-error")
                            : "quickadd-footer"
                visible: root.form.statusKind !== QuickFormKinds.Status.None
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                spacing: 4
                Accessible.role: Accessible.StaticText
                Accessible.name: root.form.statusText
                SystemSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: root.form.statusKind === QuickFormKinds.Status.Error ? "exclamationmark.triangle.fill" : "repeat"
                    size: 11
                    color: root.form.statusKind === QuickFormKinds.Status.Error ? Theme.warning : Theme.inkSecondary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - 15)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                    font: Theme.hintFont
                    color: root.form.statusKind === QuickFormKinds.Status.Error ? Theme.ink : Theme.inkSecondary
                    text: root.form.statusText
                }
            }
        }
        Item {
            width: parent.width
            height: 28
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                KeyHint { key: "↩"; label: "저장" }
                Item { width: 8; height: 1 }
                // While the cancel button shows, it says 취소 once and names its key itself.
                KeyHint {
                    key: "esc"
                    label: "취소"
                    // Last in its row: hidden rather than see-through, so that a screen reader
                    // does not read 취소 twice, and nothing beside it moves.
                    visible: !root.form.hasInput
                }
            }
            T.Button {
                objectName: "quick-cancel"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                // A template control takes no size of its own from its content.
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                height: Math.max(24, implicitContentHeight)
                leftPadding: 4
                rightPadding: 4
                opacity: root.form.hasInput ? 1 : 0
                enabled: root.form.hasInput
                Accessible.ignored: !root.form.hasInput
                Accessible.name: "취소"
                background: null
                contentItem: Text {
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    font: Theme.regular12
                    color: Theme.inkSecondary
                    text: "취소"
                }
                HelpTip { text: "취소 (esc)" }
                onClicked: root.quick.cancel()
            }
        }
    }

    Component {
        id: dateSingle
        QuickFormValueField {
            quick: root.quick
            focusValue: QuickFormKinds.Focus.DateStart
            rowName: "date"
            text: root.form.firstText
            spokenLabel: "날짜"
        }
    }
    Component {
        id: dateRange
        Row {
            spacing: 4
            QuickFormValueField {
                quick: root.quick
                anchors.verticalCenter: parent.verticalCenter
                focusValue: QuickFormKinds.Focus.DateStart
                rowName: "date"
                text: root.form.firstText
                spokenLabel: "시작 날짜"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font: Theme.timeDigitsFont
                color: Theme.inkSecondary
                text: "–"
                Accessible.ignored: true
            }
            QuickFormValueField {
                quick: root.quick
                anchors.verticalCenter: parent.verticalCenter
                focusValue: QuickFormKinds.Focus.DateEnd
                rowName: "date"
                text: root.form.lastText
                spokenLabel: "끝 날짜"
            }
        }
    }
    Component {
        id: calendarContent
        Row {
            spacing: 7
            CalendarMark {
                anchors.verticalCenter: parent.verticalCenter
                calendarID: root.form.calendarID
                color: root.form.calendarID.length > 0 ? root.quick.dotColor(root.form.calendarID, Theme.dark)
                                                       : undefined
                size: 9
            }
            T.Button {
                objectName: "quick-form-calendar-value"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                width: Math.min(implicitWidth, parent.width - 16)
                height: Math.max(28, implicitContentHeight)
                enabled: root.form.canChooseCalendar
                Accessible.name: "캘린더, " + root.form.calendarName + ", 고치기"
                background: null
                contentItem: Text {
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                    font: Theme.bodyFont
                    color: Theme.ink
                    text: root.form.calendarName
                }
                HelpTip { text: root.form.canChooseCalendar ? "눌러서 바꾸기" : "" }
                onClicked: root.quick.clickCalendarName()
            }
            QuickFormKeyCatcher {
                anchors.verticalCenter: parent.verticalCenter
                quick: root.quick
                rowName: "calendar"
                label: "캘린더"
                active: root.calendarFocused
            }
        }
    }

    // ---- the pop-ups, in the card's own coordinates ----
    readonly property bool calendarFocused: form.focus === QuickFormKinds.Focus.Calendar
    readonly property var calendarPlacement: calendarFocused
        ? quick.calendarListPlacement(calendarRow.mapToItem(root, 0, 0, calendarRow.width, calendarRow.height),
                                      Qt.rect(0, 0, width, height), hostWindowSize, mapToItem(null, 0, 0))
        : null
    QuickCalendarList {
        visible: root.calendarPlacement !== null
        x: visible ? root.calendarPlacement.x : 0
        y: visible ? (root.calendarPlacement.above
                      ? root.calendarPlacement.top + root.calendarPlacement.height - height
                      : root.calendarPlacement.top)
                   : 0
        choices: visible ? root.quick.calendarChoices : []
        selected: root.form.listIndex
        currentID: root.form.calendarID
        dotColor: id => root.quick.dotColor(id, Theme.dark)
        onPicked: id => root.quick.pickCalendar(id)
    }

    // The hour or minute piece being edited, in the window; none for the period piece.
    readonly property Item timePieces: timeRow.shownContent ? timeRow.shownContent.pieces : null
    readonly property var pieceFrame: form.showsPicker && !form.allDay && timePieces
                                      ? timePieces.activeFrame : undefined
    readonly property var timePlacement: pieceFrame !== undefined
        ? quick.timePickerPlacement(mapFromItem(null, pieceFrame), Qt.size(width, height))
        : null
    // The pieces' picker rows, as many as the room the picker gets.
    Binding {
        target: root.timePieces
        property: "visibleRows"
        value: root.timePlacement ? root.timePlacement.rows : 5
        when: root.timePlacement !== null
    }
    TimePickerPanel {
        objectName: "quick-form-time-picker"
        visible: root.timePlacement !== null
        readonly property var pieces: visible ? root.timePieces : null
        x: visible ? root.timePlacement.x : 0
        y: visible ? root.timePlacement.top : 0
        height: visible ? root.timePlacement.height : 0
        rows: pieces ? pieces.model.rows : []
        accumulated: pieces ? pieces.model.accumulated : 0
        onPick: offset => root.quick.stepTimePiece(offset)
        onScroll: (deltaY, precise, momentum, ended) => {
            if (pieces) pieces.scrolled(deltaY, precise, momentum, ended)
        }
    }
}
