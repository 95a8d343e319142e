// A small pop-up menu picker of the recurrence panel: a button with the selected option's text
// that opens a menu of the options; picking one reports its value. Its own label is not shown.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

T.Button {
    id: root

    /// The options, each a recurrenceOption.
    property var options: []
    property string selected
    property string identifier
    property string label
    readonly property alias menu: menu

    signal picked(string value)

    objectName: identifier
    focusPolicy: Qt.StrongFocus
    implicitWidth: face.implicitWidth + 16
    implicitHeight: 22
    Accessible.name: label
    Accessible.role: Accessible.ComboBox
    Accessible.description: selectedText

    readonly property string selectedText: {
        for (const option of root.options) if (option.value === root.selected) return option.text
        return ""
    }

    contentItem: Text {
        id: face
        text: root.selectedText + " ▾"
        textFormat: Text.PlainText
        font: Theme.bodyFont
        color: Theme.ink
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: Theme.menuButtonRadius
        color: root.pressed ? Theme.pressTint : root.hovered ? Theme.hoverTint : Theme.card
        border.width: 1
        border.color: Theme.cardBorder
    }

    onClicked: menu.open()

    T.Menu {
        id: menu
        objectName: root.identifier + "-menu"
        padding: 4
        // Under the button, or over it near the window's bottom, whole inside the window.
        onAboutToShow: {
            const at = ControlRules.popupOriginBeside(root, Qt.size(width, height), false, 0)
            x = at.x
            y = at.y
        }
        implicitWidth: Math.max(80, contentItem.implicitWidth + 8)
        implicitHeight: contentItem.implicitHeight + 8
        contentItem: ListView {
            implicitWidth: 72
            implicitHeight: contentHeight
            interactive: false
            model: menu.contentModel
        }
        background: Card { radius: Theme.popoverRadius }

        Instantiator {
            model: root.options
            delegate: T.MenuItem {
                required property var modelData
                objectName: root.identifier + "-" + modelData.value
                implicitWidth: optionText.implicitWidth + 20
                implicitHeight: 22
                Accessible.name: modelData.text
                contentItem: Text {
                    id: optionText
                    leftPadding: 10
                    text: modelData.text
                    textFormat: Text.PlainText
                    font: Theme.bodyFont
                    color: Theme.ink
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    radius: Theme.menuRowRadius
                    color: parent.highlighted ? Theme.hoverTint : "transparent"
                }
                onTriggered: root.picked(modelData.value)
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
