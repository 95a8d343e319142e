// A warning line on the warning fill, spoken each time it comes into view.
import QtQuick
import Velmoran.Views

Rectangle {
    id: root

    required property string text
    required property SettingsViewState settings

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.height + 12
    radius: Theme.controlRadius
    color: Theme.warningFill
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    // Spoken when it shows, never while it stays.
    onVisibleChanged: if (visible) settings.announceNotice(text)
    Component.onCompleted: if (visible) settings.announceNotice(text)

    Row {
        id: row
        x: 8
        y: 6
        width: root.width - 16
        spacing: 6

        SystemSymbol {
            y: 1
            name: "exclamationmark.triangle.fill"
            size: 12
            color: Theme.warning
        }
        Text {
            id: noticeText
            width: row.width - 18
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.hintFont
            color: Theme.ink
            Accessible.ignored: true
        }
    }
}
