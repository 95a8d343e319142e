// The frame both notice banners share: a warning triangle, one line of text cut at its end,
// and the banner's buttons at their own size, so the text gives way before a button does.
// One accessibility element that keeps each child reachable.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The banner's sentence.
    property string text
    /// The identifier of the text, or empty.
    property string textID
    /// The buttons, left to right.
    default property alias actions: group.data

    implicitHeight: 32
    height: 32
    Accessible.role: Accessible.Grouping
    Accessible.name: text

    Rectangle {
        anchors.fill: parent
        radius: 8
        antialiasing: true
        color: Theme.warningFill
        border.width: 1
        border.color: Theme.noticeBorder
    }
    SystemSymbol {
        id: icon

        x: 10
        anchors.verticalCenter: parent.verticalCenter
        name: "exclamationmark.triangle"
        size: 14
        color: Theme.warning
    }
    Text {
        objectName: root.textID
        x: icon.x + icon.width + 8
        width: Math.max(0, group.x - 8 - x)
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        font: Theme.regular12
        color: Theme.ink
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Row {
        id: group

        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
    }
}
