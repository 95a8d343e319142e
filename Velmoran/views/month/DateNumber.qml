// A grid cell's day number: "17", or "4월 1일" on the first of a month, widening its 20-point
// frame; today's number sits on the today mark.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The cell's day: {date, day, month, weekday, isInMonth, key}.
    required property var day
    property bool isToday: false

    objectName: "day-number-" + day.key
    implicitWidth: Math.max(20, number.implicitWidth + 10)
    implicitHeight: 20
    width: implicitWidth
    height: 20
    Accessible.role: Accessible.StaticText
    Accessible.name: number.text

    TodayMark { active: root.isToday }
    Text {
        id: number
        anchors.centerIn: parent
        text: root.day.day === 1 ? root.day.month + "월 1일" : String(root.day.day)
        textFormat: Text.PlainText
        maximumLineCount: 1
        font: root.isToday ? Theme.bold12 : Theme.medium12
        color: root.isToday ? Theme.onInk
             : !root.day.isInMonth ? Theme.inkMuted
             : root.day.weekday === 7 ? Theme.saturday
             : root.day.weekday === 1 ? Theme.sunday : Theme.ink
        Accessible.ignored: true
    }
}
