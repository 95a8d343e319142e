// The what's-new footer: a divider, then the releases-page link (when shown) and the OK button
// at the trailing edge.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

Item {
    id: root

    required property bool showsSiteLink

    signal confirm()
    signal openReleases()

    width: 440
    implicitHeight: 1 + 12 + ok.height + 16

    SettingsDivider {
        x: 24
        width: 392
    }
    T.AbstractButton {
        id: siteLink
        objectName: "whats-new-link"
        x: 24
        y: 13 + (ok.height - height) / 2
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight
        visible: root.showsSiteLink
        focusPolicy: Qt.TabFocus
        text: "전체 릴리스 노트 ↗"
        Accessible.role: Accessible.Link
        Accessible.name: text
        onClicked: root.openReleases()

        contentItem: Text {
            id: label
            text: siteLink.text
            textFormat: Text.PlainText
            font: Theme.bodyFont
            color: Theme.inkFill
            Accessible.ignored: true

            DividerLine {
                y: label.baselineOffset
                width: label.width
                color: Theme.inkFill
            }
        }
        TextButtonHitArea { onAction: root.openReleases() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
    PrimaryButton {
        id: ok
        objectName: "whats-new-ok"
        x: 440 - 24 - width
        y: 13
        width: Math.max(64, implicitWidth + 32)
        height: 32
        text: "확인"
        font: Theme.semibold12_5
        onClicked: root.confirm()
    }
}
