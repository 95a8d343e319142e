// One line of the calendar list: an account heading, or a calendar's check box with its dot,
// title and read-only mark. The box shows the model's state and hands each toggle on.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

Item {
    id: root

    required property bool isHeader
    required property string calendarId
    required property string title
    required property color dot
    required property bool readOnly
    required property bool shown
    required property string label
    required property string identifier

    signal toggledTo(string calendarId, bool on)

    width: parent ? parent.width : implicitWidth
    implicitHeight: isHeader ? heading.implicitHeight + 4 : Math.max(24, box.implicitHeight)

    Text {
        id: heading
        visible: root.isHeader
        y: 4
        text: root.title
        textFormat: Text.PlainText
        font: Theme.regular12
        color: Theme.inkSecondary
    }

    T.CheckBox {
        id: box
        objectName: root.identifier
        visible: !root.isHeader
        anchors.verticalCenter: parent.verticalCenter
        checked: root.shown
        focusPolicy: Qt.TabFocus
        padding: 0
        spacing: 6
        implicitWidth: implicitContentWidth
        implicitHeight: Math.max(implicitContentHeight, implicitIndicatorHeight)
        Accessible.name: root.label
        // The model decides: the box shows its state again whatever the toggle did.
        onToggled: {
            const on = checked
            checked = Qt.binding(() => root.shown)
            root.toggledTo(root.calendarId, on)
        }

        indicator: Rectangle {
            y: (box.height - height) / 2
            implicitWidth: 14
            implicitHeight: 14
            radius: 3
            color: root.shown ? Theme.inkFill : Theme.card
            border.width: box.visualFocus ? 2 : 1
            border.color: box.visualFocus ? Theme.inkFill : Theme.cardBorder
            FocusRing { shown: box.visualFocus; itemRadius: parent.radius }

            Text {
                anchors.centerIn: parent
                visible: root.shown
                text: "✓"
                font: Theme.semibold10_5
                color: Theme.onInk
            }
        }
        contentItem: Row {
            leftPadding: box.indicator.width + box.spacing
            spacing: 6

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 9
                height: 9
                radius: 4.5
                color: root.dot
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                textFormat: Text.PlainText
                font: Theme.bodyFont
                color: Theme.ink
            }
            Text {
                objectName: root.identifier + "-readonly"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.readOnly
                text: "읽기 전용"
                textFormat: Text.PlainText
                font: Theme.bodyFont
                color: Theme.inkSecondary
            }
        }
    }
}
