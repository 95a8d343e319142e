// One tray icon option: the icon on a mock tray, as the desktop's own appearance shows it
// whatever the app's, on a tile ringed when selected, over its caption.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

T.AbstractButton {
    id: root

    required property settingsChoice choice
    required property bool selected
    required property int day
    required property int moonNumber

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    objectName: "settings-menubar-icon-" + choice.value
    focusPolicy: Qt.TabFocus
    Accessible.name: "트레이 아이콘 " + choice.caption
    Accessible.checkable: true
    Accessible.checked: selected

    contentItem: Column {
        spacing: 3

        Rectangle {
            width: 56
            height: 40
            radius: 8
            color: Theme.card
            border.width: root.selected ? 2 : 1
            border.color: root.selected ? Theme.inkFill : Theme.cardBorder
            FocusRing { shown: root.visualFocus; itemRadius: parent.radius }

            MenuBarIconPicture {
                objectName: "mock-tray"
                anchors.centerIn: parent
                width: 44
                height: 24
                style: root.choice.value
                day: root.day
                moonNumber: root.moonNumber
                systemDark: Theme.systemDark
                increasedContrast: Theme.increasedContrast
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.choice.caption
            textFormat: Text.PlainText
            font: Theme.regular12
            color: Theme.inkSecondary
            Accessible.ignored: true
        }
    }
}
