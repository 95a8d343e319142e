// Where a series the app cannot change from this occurrence on can still be changed: the
// desktop's calendar, one link away. The link runs `open`; the notice stays.
import QtQuick
import Velmoran.Views

Column {
    id: root

    signal open()

    objectName: "confirm-calendar-app-notice"
    spacing: 4
    Accessible.role: Accessible.Grouping
    Accessible.name: message.text

    Row {
        width: parent.width
        spacing: 4
        SystemSymbol {
            y: message.y + message.baselineOffset - height + 1
            name: "info.circle"
            size: 11
            color: Theme.inkSecondary
            Accessible.ignored: true
        }
        Text {
            id: message
            width: parent.width - x
            text: "이 반복은 캘린더 앱에서 고칠 수 있어요."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.hintFont
            color: Theme.inkSecondary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Item {
        objectName: "confirm-open-calendar"
        width: link.implicitWidth
        height: link.implicitHeight
        Accessible.role: Accessible.Button
        Accessible.name: "캘린더 앱에서 열기"
        Accessible.onPressAction: root.open()
        Row {
            id: link
            spacing: 2
            Text {
                id: linkLabel
                text: "캘린더 앱에서 열기"
                textFormat: Text.PlainText
                font: Theme.medium12
                color: Theme.inkFill
                DividerLine {
                    y: linkLabel.baselineOffset - 1
                    width: linkLabel.implicitWidth
                    color: Theme.inkFill
                }
            }
            Text {
                text: "↗"
                textFormat: Text.PlainText
                font: Theme.medium12
                color: Theme.inkFill
                Accessible.ignored: true
            }
        }
        TextButtonHitArea { onAction: root.open() }
    }
}
