// Where a series the app cannot change from this occurrence on can still be changed: the
// desktop's calendar, one button away.
import QtQuick
import Velmoran.Views

Column {
    id: root

    signal open()

    spacing: 4

    Row {
        width: parent.width
        spacing: 4
        SystemSymbol {
            name: "info.circle"
            size: 12
            color: Theme.inkSecondary
        }
        Text {
            width: parent.width - x
            text: "이 반복은 캘린더 앱에서 고칠 수 있어요."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.regular12
            color: Theme.inkSecondary
        }
    }
    HoverButton {
        objectName: "confirm-open-calendar"
        height: Math.max(24, implicitHeight)
        Accessible.role: Accessible.Button
        Accessible.name: "캘린더 앱에서 열기"
        Accessible.onPressAction: root.open()
        onClicked: root.open()
        Text {
            height: 24
            verticalAlignment: Text.AlignVCenter
            text: "캘린더 앱에서 열기 ↗"
            textFormat: Text.PlainText
            font: Theme.medium12_5
            color: Theme.ink
        }
    }
}
