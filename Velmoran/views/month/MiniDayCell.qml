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
    /// The day's key, "2026-03-07".
    required property string key
    /// The day of the month.
    required property int day
    /// 1 Sunday … 7 Saturday.
    required property int weekday
    required property bool isInMonth
    /// All the day's events.
    required property int count
    required property bool isToday
    /// The day the list shows.
    required property bool isFocusDay
    /// 0 to 3, as the tile darkens.
    required property int densityLevel
    /// The spoken text.
    required property string miniLabel
    /// The list style, a MonthKinds.Style: DotsList or Density; Grid draws nothing.
    property int style: MonthKinds.Style.DotsList

    readonly property bool isSelected: isFocusDay
    readonly property bool increasedContrast: AccessibilityEnvironment.increasedContrast
    readonly property int level: densityLevel
    readonly property string accessibleLabel: miniLabel
    readonly property color numberColor: isToday ? Theme.onInk
        : !isInMonth ? Theme.inkMuted
        : weekday === 7 ? Theme.saturday
        : weekday === 1 ? Theme.sunday : Theme.ink
    readonly property string token: month ? month.frames.newToken() : ""
    readonly property alias frame: measured.frame

    objectName: "day-" + key
    Accessible.role: Accessible.Button
    Accessible.name: accessibleLabel
    Accessible.selectable: true
    Accessible.selected: isSelected
    // While the grid holds the keys the field keeps Qt's focus (and its input method), so a
    // screen reader is told of the ringed day as the focused one, and of each move.
    Accessible.focused: isSelected && month.showsFocusRing
    Accessible.onPressAction: month.selectDate(key)

    PanelFrame {
        id: measured
        onFrameChanged: cell.month.frames.reportCellFrame(cell.token, frame)
    }
    onKeyChanged: month.frames.reportCell(token, key)
    Component.onCompleted: month.frames.reportCell(token, key)
    Component.onDestruction: month.frames.removeCell(token)

    ClickGesture {
        onClicked: cell.month.dayClicked(cell.key, measured.frame,
                                       PointerClickCount.isDoubleClick())
    }

    // Today's filled disc behind the number, made only while active (on today's cell): a
    // hidden mark still holds its scene graph nodes.
    component TodayDisc: LazyChild {
        id: disc
        required property real size
        sourceComponent: Component {
            Rectangle {
                z: -1  // under the number and the selection ring
                anchors.centerIn: parent
                width: disc.size
                height: disc.size
                radius: disc.size / 2
                color: Theme.inkFill
                TodayMark { active: true; radius: disc.size / 2 }
            }
        }
    }

    // ---- dots ----
    Column {
        objectName: "mini-dots"
        anchors.centerIn: parent
        visible: cell.style === MonthKinds.Style.DotsList
        spacing: 0
        topPadding: 3

        Item {
            width: 28
            height: 28
            TodayDisc { size: 24; active: cell.isToday }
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
                text: String(cell.day)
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
        visible: cell.style === MonthKinds.Style.Density

        Rectangle {
            anchors.fill: parent
            radius: Theme.cellRadius
            antialiasing: true
            color: cell.isInMonth ? Theme.cellInMonth : Theme.cellOutsideMonth
        }
        Rectangle {
            objectName: "mini-heat"
            anchors.fill: parent
            radius: Theme.cellRadius
            antialiasing: true
            color: Theme.inkFill
            opacity: cell.month ? MonthRules.densityOpacity(cell.level, Theme.dark, cell.increasedContrast) : 0
        }
        Item {
            x: 6
            y: 4
            width: Math.max(22, densityNumber.implicitWidth)
            height: 22
            TodayDisc { size: 22; active: cell.isToday }
            Text {
                id: densityNumber
                anchors.centerIn: parent
                text: String(cell.day)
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
