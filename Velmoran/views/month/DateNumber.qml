// A grid cell's day number: "17", or "4월 1일" on the first of a month, widening its 20-point
// frame; today's number sits on the today mark. Painted as one line: 42 cells hold one each.
import QtQuick
import Velmoran.Views

MarkedLine {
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
    width: Math.max(20, textWidth + 10)
    height: 20
    centred: true
    text: day === 1 ? month + "월 1일" : String(day)
    font: isToday ? Theme.bold12 : Theme.medium12
    color: isToday ? Theme.onInk
         : !isInMonth ? Theme.inkMuted
         : weekday === 7 ? Theme.saturday
         : weekday === 1 ? Theme.sunday : Theme.ink
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    // Made on today's cell alone: a hidden mark still holds its scene graph nodes.
    LazyChild {
        active: root.isToday
        TodayMark { active: true }  // under the number
    }
}
