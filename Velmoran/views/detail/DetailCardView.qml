// The detail card of the open event: a header with the calendar and the notices, the scrolling
// body and a footer with the result line and the buttons. The body grows to what the header,
// the footer and the card's limit leave, at least 40 points, never past its content. The card
// keeps no copy of the card's state: it draws the view state and calls it.
import QtQuick
import Velmoran.Views

FocusScope {
    id: root

    required property DetailViewState view
    /// The rule editor's state, one for the window.
    required property RecurrenceViewState recurrence
    /// The tallest the whole card may be.
    property real maxHeight: 0
    property bool inSearch: false
    property real contentHeight: 160
    property real headerHeight: 24
    property real footerHeight: 45
    readonly property real bodyHeight: DetailRules.bodyHeight(
        maxHeight, inSearch, headerHeight, footerHeight, contentHeight)
    readonly property alias body: body
    /// The host's TimePickerFloatingLayer: over the grid the panel's root draws the rows' time
    /// pickers over the card's layer; a search answer's card draws them itself. No scrolling
    /// body cuts them.
    property Item pickerLayer: null

    objectName: inSearch ? "search-detail" : "detail-card"
    implicitWidth: frame.implicitWidth
    implicitHeight: frame.implicitHeight
    width: implicitWidth
    height: implicitHeight
    Accessible.role: Accessible.Grouping
    Accessible.name: view.label
    Accessible.description: DetailRules.hint(inSearch, view.hasChanges)

    Component.onCompleted: applyInitialFocus()
    Connections {
        target: root.view
        function onFocusTokenChanged() { root.applyInitialFocus() }
    }
    function applyInitialFocus() {
        const target = root.view.initialFocus()
        if (target === DetailKinds.InitialFocus.Edit) body.titleRow.forceActiveFocus()
        else if (target === DetailKinds.InitialFocus.OpenCalendar) openCalendar.forceActiveFocus()
    }

    // Takes the hover too: the grid's blocks under the card show no help text through it and
    // no hover tint.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        Accessible.ignored: true
        onClicked: root.view.cardClicked()
    }

    DetailCardFrame {
        id: frame
        width: implicitWidth
        inSearch: root.inSearch

        Column {
            width: parent.width

            DetailCardHeader {
                width: parent.width
                view: root.view
                inSearch: root.inSearch
                onHeightChanged: root.headerHeight = height
            }
            Flickable {
                objectName: "detail-body-scroll"
                x: -10
                width: parent.width + 10
                height: root.bodyHeight
                contentHeight: body.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                interactive: contentHeight > height
                DetailBody {
                    id: body
                    x: 10
                    width: parent.width - 10
                    view: root.view
                    recurrence: root.recurrence
                    pickerLayer: root.inSearch ? pickers : root.pickerLayer
                    labelWidth: DetailRules.labelWidth(root.inSearch)
                    bottomLimit: root.bodyHeight + root.footerHeight + 12
                    topRoom: root.headerHeight + 12
                    onImplicitHeightChanged: root.contentHeight = implicitHeight
                    Component.onCompleted: root.contentHeight = implicitHeight
                }
            }
            DetailCardFooter {
                id: footer
                width: parent.width
                view: root.view
                inSearch: root.inSearch
                onHeightChanged: root.footerHeight = height
            }
        }
    }
    readonly property alias openCalendar: footer.openCalendar

    // The rule-change question, over the card's middle.
    Loader {
        active: root.recurrence.ruleConfirm.kind !== RecurrenceKinds.Confirm.None
        anchors.centerIn: frame
        sourceComponent: DetailRuleConfirm {
            recurrence: root.recurrence
            kind: root.recurrence.ruleConfirm.kind
            title: root.recurrence.ruleConfirm.title
            firstOccurrence: root.recurrence.ruleConfirm.firstOccurrence
            withAttendees: root.recurrence.ruleConfirm.withAttendees
        }
    }
    // A save's question, over the card's middle.
    Loader {
        anchors.centerIn: frame
        z: 1
        active: root.view.editConfirm.kind === ConfirmKinds.Reason.Attendees
        sourceComponent: DetailAttendeeConfirm {
            view: root.view
            title: root.view.editConfirm.title
        }
    }
    Loader {
        anchors.centerIn: frame
        z: 1
        active: root.view.editConfirm.kind === ConfirmKinds.Reason.Recurring
        sourceComponent: DetailRecurringConfirm {
            view: root.view
            title: root.view.editConfirm.title
            firstOccurrence: root.view.editConfirm.firstOccurrence
            withAttendees: root.view.editConfirm.withAttendees
            futureBlocked: root.view.editConfirm.futureBlocked
        }
    }
    // The delete question, centred over the card.
    Loader {
        anchors.centerIn: frame
        z: 1
        active: root.view.confirmsDelete
        sourceComponent: DetailDeleteConfirm { view: root.view }
    }
    TimePickerFloatingLayer {
        id: pickers
        anchors.fill: parent
        z: 2
    }
}
