// A calendar's mark in its colour: a circle, or while differentiating without colour the
// shape its place in the calendar order picks. Decorative: hidden from assistive technology.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The calendar the mark stands for; undefined for none.
    property var calendarID: undefined
    /// The calendar's colour; undefined draws in inkSecondary.
    property var color: undefined
    property real size: 8
    /// Draw only while differentiating without colour.
    property bool onlyWhenDifferentiating: false

    readonly property bool shown: !onlyWhenDifferentiating || AccessibilityEnvironment.differentiate
    readonly property int shape: AccessibilityEnvironment.markShape(
        calendarID, AccessibilityEnvironment.differentiate,
        AccessibilityEnvironment.calendarMarkOrder)

    visible: shown
    implicitWidth: shown ? size : 0
    implicitHeight: shown ? size : 0
    Accessible.ignored: true

    CalendarMarkShapeView {
        objectName: "calendar-mark-shape"
        anchors.centerIn: parent
        width: root.size
        height: root.size
        size: root.size
        shape: root.shape
        color: root.color !== undefined ? root.color : Theme.inkSecondary
    }
}
