// A grid cell's day number: "17", or "4월 1일" on the first of a month, widening its 20-point
// frame; today's number sits on the today mark.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The cell's day: its key, "2026-03-07", its day and month, its weekday (1 Sunday …
    /// 7 Saturday) and whether it lies in the shown month.
    required property string key
    required property int day
    required property int month
    required property int weekday
    required property bool isInMonth
    property bool isToday: false

    objectName: "day-number-" + key
    implicitWidth: Math.max(20, number.implicitWidth + 10)
    implicitHeight: 20
    width: implicitWidth
    height: 20
    Accessible.role: Accessible.StaticText
    Accessible.name: number.text

    // Made on today's cell alone: a hidden mark still holds its scene graph nodes.
    LazyChild {
        active: root.isToday
        TodayMark { active: true }  // under the number
    }
    Text {
        id: number
        anchors.centerIn: parent
        text: root.day === 1 ? root.month + "월 1일" : String(root.day)
        textFormat: Text.PlainText
        maximumLineCount: 1
        font: root.isToday ? Theme.bold12 : Theme.medium12
        color: root.isToday ? Theme.onInk
             : !root.isInMonth ? Theme.inkMuted
             : root.weekday === 7 ? Theme.saturday
             : root.weekday === 1 ? Theme.sunday : Theme.ink
        Accessible.ignored: true
    }
}
