// The card's footer: a divider, the result line of a save, then the unsaved-edit question, the
// edit footer while an edit has changes, the close button of a removed event, or the
// view-mode buttons (open in the calendar program, delete).
import QtQuick
import Velmoran.Views

Column {
    id: root

    required property DetailViewState view
    property bool inSearch: false
    readonly property detailFooterFacts footer: view.footer
    readonly property alias openCalendar: openCalendar

    // The divider's band, which the result line of a save takes while it shows: the footer
    // keeps its height, so the buttons under it stay where the pointer left them as the line
    // comes and goes.
    Item {
        width: root.width
        height: 21
        Rectangle {
            y: 10
            width: parent.width
            height: 1
            visible: !resultLine.visible
            color: Theme.hairline
            Accessible.ignored: true
        }
        DetailNoticeLine {
            id: resultLine
            visible: root.footer.resultText !== ""
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            oneLine: true
            warning: root.footer.resultWarning
            symbol: root.footer.resultIcon
            text: root.footer.resultText
            identifier: root.footer.resultID
        }
    }
    Loader {
        active: root.footer.kind === DetailKinds.Footer.Discard
        visible: active
        width: root.width
        sourceComponent: DetailDiscardLine {
            width: root.width
            view: root.view
        }
    }
    Loader {
        active: root.footer.kind === DetailKinds.Footer.EditFooter
        visible: active
        width: root.width
        sourceComponent: DetailEditFooter {
            width: root.width
            view: root.view
            showsHints: !root.inSearch
        }
    }
    Item {
        visible: root.footer.kind === DetailKinds.Footer.Removed
        width: root.width
        height: visible ? 24 : 0
        DetailSecondaryButton {
            objectName: "detail-close"
            anchors.right: parent.right
            text: "닫기"
            onClicked: root.view.close()
        }
    }
    Item {
        visible: root.footer.kind === DetailKinds.Footer.Buttons
        width: root.width
        height: visible ? 28 : 0
        HoverButton {
            id: openCalendar
            objectName: "detail-open-calendar"
            width: 28
            height: 28
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: "캘린더 앱에서 열기"
            Accessible.ignored: !visible
            Accessible.onPressAction: root.view.openInCalendarApp()
            onClicked: root.view.openInCalendarApp()
            SystemSymbol {
                anchors.centerIn: parent
                name: "calendar"
                size: 14
                color: Theme.inkSecondary
            }
            HelpTip { text: "캘린더 앱에서 열기 (Ctrl+O)" }
            DetailStopRing { stop: "openCalendar"; currentStop: root.view.currentStop; ringRadius: 6 }
        }
        DetailSecondaryButton {
            objectName: "detail-delete"
            visible: root.footer.showsDelete
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            enabled: root.footer.deleteEnabled
            text: "삭제"
            textColor: Theme.destructive
            stop: "delete"
            currentStop: root.view.currentStop
            onClicked: root.view.requestDelete()
            HelpTip { text: "삭제 (⌫)" }
        }
    }
}
