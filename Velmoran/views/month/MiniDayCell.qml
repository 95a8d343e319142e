// One day of the mini calendar: its number with the today and selection marks, and a dot
// (dots style) or a tile darkening with the number of events (density style). A click
// selects the day, a double click starts a quick add on it; the cell reports its frame and
// day to the drag model while it exists.
import QtQuick
import Velmoran.Views

Item {
    id: cell

    /// The month views' state.
    required property MonthViewState month
    /// The day: {date, day, month, weekday, isInMonth, key}.
    required property var day
    /// "dotsList" or "density"; anything else draws nothing.
    property string style: "dotsList"

    readonly property int count: month ? (month.revision, month.dayEventCount(day.date)) : 0
    readonly property bool isToday: month ? (month.revision, month.isToday(day.date)) : false
    readonly property bool isSelected: month ? (month.revision, month.isFocusDay(day.date)) : false
    readonly property bool increasedContrast: AccessibilityEnvironment.increasedContrast
    readonly property int level: month ? month.densityLevel(day, count) : 0
    readonly property string accessibleLabel: month ? (month.revision, month.miniDayLabel(day, count)) : ""
    readonly property color numberColor: isToday ? Theme.onInk
        : !day.isInMonth ? Theme.inkMuted
        : day.weekday === 7 ? Theme.saturday
        : day.weekday === 1 ? Theme.sunday : Theme.ink
    readonly property string token: month ? month.newToken() : ""
    readonly property alias frame: measured.frame

    objectName: "day-" + day.key
    Accessible.role: Accessible.Button
    Accessible.name: accessibleLabel
    Accessible.selectable: true
    Accessible.selected: isSelected
    Accessible.onPressAction: month.selectDate(day.date)

    PanelFrame {
        id: measured
        onFrameChanged: cell.month.reportCellFrame(cell.token, frame)
    }
    onDayChanged: month.reportCell(token, day.date)
    Component.onCompleted: month.reportCell(token, day.date)
    Component.onDestruction: month.removeCell(token)

    ClickGesture {
        onClicked: cell.month.dayClicked(cell.day.date, measured.frame,
                                       PointerClickCount.isDoubleClick())
    }

    // ---- dots ----
    Column {
        objectName: "mini-dots"
        anchors.centerIn: parent
        visible: cell.style === "dotsList"
        spacing: 0
        topPadding: 3

        Item {
            width: 28
            height: 28
            Rectangle {
                anchors.centerIn: parent
                width: 24
                height: 24
                radius: 12
                visible: cell.isToday
                color: Theme.inkFill
                TodayMark { active: cell.isToday; radius: 12 }
            }
            Rectangle {
                objectName: "mini-selection-ring"
                anchors.centerIn: parent
                width: cell.isToday ? 28 : 24
                height: width
                radius: width / 2
                visible: cell.isSelected
                color: "transparent"
                border.width: 1.5
                border.color: Theme.ink
            }
            Text {
                anchors.centerIn: parent
                text: String(cell.day.day)
                textFormat: Text.PlainText
                font.family: Theme.regular13Digits.family
                font.pointSize: Theme.regular13Digits.pointSize
                font.weight: cell.isToday ? Font.DemiBold : Font.Normal
                color: cell.numberColor
            }
        }
        Item { width: 28; height: 2 }
        Rectangle {
            objectName: "mini-dot"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 4
            height: 4
            radius: 2
            color: cell.increasedContrast ? Theme.ink : Theme.inkSecondary
            opacity: cell.count >= 1 ? 1 : 0
        }
    }

    // ---- density ----
    Item {
        objectName: "mini-density"
        anchors.fill: parent
        visible: cell.style === "density"

        Rectangle {
            anchors.fill: parent
            radius: Theme.cellRadius
            antialiasing: true
            color: cell.day.isInMonth ? Theme.cellInMonth : Theme.cellOutsideMonth
        }
        Rectangle {
            objectName: "mini-heat"
            anchors.fill: parent
            radius: Theme.cellRadius
            antialiasing: true
            color: Theme.inkFill
            opacity: cell.month ? cell.month.densityOpacity(cell.level, Theme.dark, cell.increasedContrast) : 0
        }
        Item {
            x: 6
            y: 4
            width: Math.max(22, densityNumber.implicitWidth)
            height: 22
            Rectangle {
                anchors.centerIn: parent
                width: 22
                height: 22
                radius: 11
                visible: cell.isToday
                color: Theme.inkFill
                TodayMark { active: cell.isToday; radius: 11 }
            }
            Text {
                id: densityNumber
                anchors.centerIn: parent
                text: String(cell.day.day)
                textFormat: Text.PlainText
                font: Theme.semibold14Digits
                color: cell.numberColor
            }
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: 0.75
            radius: Theme.cellRadius
            antialiasing: true
            visible: cell.isSelected
            color: "transparent"
            border.width: 1.5
            border.color: Theme.ink
        }
    }

    MonthKeyFocusRing {
        shown: cell.isSelected && cell.month.showsFocusRing
    }
}
