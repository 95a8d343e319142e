// One picture choice: the picture with its hairline, the selection ring when selected and the
// focus ring when its group has the keyboard too, over the caption. The whole padded
// rectangle takes clicks; hover and press tint it.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

T.AbstractButton {
    id: root

    required property settingsChoice choice
    required property bool isSelected
    required property bool groupFocused
    required property string groupIdentifier
    /// The drawing, framed to 96 × 62.
    required property Component picture

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    objectName: groupIdentifier + "-" + choice.identifier
    padding: 4
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    Accessible.name: SettingsViewRules.choiceLabel(choice.caption, isSelected)
    Accessible.checkable: true
    Accessible.checked: isSelected

    background: Rectangle {
        radius: 10
        color: root.pressed ? Theme.pressTint : root.hovered ? Theme.hoverTint : "transparent"
    }

    contentItem: Column {
        spacing: 5

        Item {
            width: 96
            height: 62
            Accessible.ignored: true

            // The pictures clip themselves to their rounded corners.
            Loader {
                id: pictureLoader
                anchors.fill: parent
                sourceComponent: root.picture
            }
            Binding {
                target: pictureLoader.item
                property: "value"
                value: root.choice.value
                when: pictureLoader.item !== null
            }
            Rectangle {
                anchors.fill: parent
                radius: 8
                color: "transparent"
                border.width: 1
                border.color: Theme.cardBorder
            }
            Rectangle {
                objectName: "selection-ring"
                visible: root.isSelected
                anchors.fill: parent
                anchors.margins: -3
                radius: 10
                color: "transparent"
                border.width: 2
                border.color: Theme.inkFill
            }
            Rectangle {
                objectName: "focus-ring"
                visible: root.isSelected && root.groupFocused
                anchors.fill: parent
                anchors.margins: -6
                radius: 12
                color: "transparent"
                border.width: 1.5
                border.color: Qt.rgba(Theme.inkFill.r, Theme.inkFill.g, Theme.inkFill.b,
                                      Theme.inkFill.a * 0.45)
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, 96)
            text: root.choice.caption
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: root.isSelected ? Theme.semibold11_5 : Theme.regular12
            color: Theme.ink
            Accessible.ignored: true
        }
    }
}
