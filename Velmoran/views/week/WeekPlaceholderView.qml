// The block of the event being created: outlined with its times while it is dragged out and
// while its quick-add card is open, then drawn like the saved event's block until that one
// loads. Pointer input passes through to what lies below.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The week views' state.
    required property WeekViewState week
    readonly property weekPlaceholder placeholder: week.placeholder
    readonly property var colors: week.palettes.of(placeholder.calendarID, Theme.dark)

    objectName: "week-placeholder"
    x: placeholder.x
    y: placeholder.top
    width: placeholder.width
    height: placeholder.height
    enabled: false
    Accessible.role: Accessible.StaticText
    Accessible.name: placeholder.accessibleLabel

    Rectangle {
        anchors.fill: parent
        radius: Theme.blockRadius
        color: root.placeholder.isSettled ? (root.colors.fill ?? Theme.cellInMonth)
                                          : Theme.placeholderFill
        border.width: root.placeholder.isSettled ? 0 : 1.5
        border.color: Theme.inkFill
    }
    Column {
        x: 5
        y: 2
        width: parent.width - 10
        height: parent.height - 4
        clip: true

        Text {
            objectName: "week-placeholder-title"
            visible: text !== ""
            width: parent.width
            text: root.placeholder.title
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.semibold11
            color: root.placeholder.isSettled ? (root.colors.text ?? Theme.ink) : Theme.ink
        }
        Repeater {
            model: root.placeholder.timeLines
            Text {
                required property string modelData
                text: modelData
                font: Theme.weekTimeFont
                color: Theme.ink
            }
        }
    }
}
