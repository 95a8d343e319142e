// The card's header: in a search answer the way back to it, the calendar (a menu when the event can move to another calendar, else
// its name), then the read-only or invitation notice, the note that the calendar cannot
// change, and the warning of a banner.
import QtQuick
import Velmoran.Views

Column {
    id: root

    required property DetailViewState view
    property bool inSearch: false
    readonly property detailHeaderFacts header: view.header

    Row {
        height: Math.max(24, implicitHeight)
        spacing: 6
        Item {
            visible: root.inSearch
            anchors.verticalCenter: parent.verticalCenter
            width: back.width + 4
            height: back.height
            HoverButton {
                id: back
                objectName: "search-detail-back"
                radius: 4
                width: backLabel.implicitWidth + 8
                height: 24
                Accessible.role: Accessible.Button
                Accessible.name: backLabel.text
                Accessible.ignored: !visible
                Accessible.onPressAction: root.view.leaveSearch()
                onClicked: root.view.leaveSearch()
                Text {
                    id: backLabel
                    anchors.centerIn: parent
                    text: "‹ 결과로"
                    textFormat: Text.PlainText
                    font: Theme.medium12_5
                    color: Theme.inkSecondary
                }
                HelpTip { text: "결과로 (esc)" }
            }
        }
        CalendarMark {
            anchors.verticalCenter: parent.verticalCenter
            calendarID: root.header.calendarID
            color: root.view.dotColor(root.header.calendarID, Theme.dark)
            size: 9
        }
        Item {
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: root.header.menu ? popup.implicitWidth : name.implicitWidth
            implicitHeight: root.header.menu ? popup.implicitHeight : name.implicitHeight
            width: Math.min(implicitWidth, root.width - 30)
            height: implicitHeight
            DetailCalendarChooser {
                id: popup
                visible: root.header.menu
                entries: root.view.calendarEntries
                selectedID: root.header.calendarID
                dotColor: id => root.view.dotColor(id, Theme.dark)
                openToken: root.view.calendarMenuToken
                identifier: visible ? "detail-row-calendar" : "detail-calendar-menu"
                label: "캘린더"
                onPicked: id => root.view.pickCalendar(id)
            }
            Text {
                id: name
                objectName: visible ? "detail-row-calendar" : ""
                visible: !root.header.menu
                width: parent.width
                text: root.header.calendarName
                textFormat: Text.PlainText
                font: Theme.regular12
                color: Theme.inkSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.view.clickCalendarName()
                }
            }
            DetailStopRing { stop: "calendar"; currentStop: root.view.currentStop }
        }
    }
    DetailNoticeLine {
        visible: root.header.notice !== ""
        width: root.width
        topPadding: 8
        text: root.header.notice
        identifier: "detail-notice"
    }
    DetailRowNote {
        visible: root.header.calendarNote
        width: root.width
        topPadding: 8
        level: DetailKinds.NoteLevel.Info
        text: "반복·참석자 있는 일정은 캘린더를 바꿀 수 없어요."
        identifier: "detail-hint-calendar"
    }
    DetailNoticeLine {
        visible: root.header.bannerWarning !== ""
        width: root.width
        topPadding: 8
        warning: true
        text: root.header.bannerWarning
        identifier: "detail-notice"
    }
}
