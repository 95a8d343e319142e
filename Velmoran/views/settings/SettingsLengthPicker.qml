// A menu of event lengths: a small button showing the length given, whose menu hands the
// chosen minutes to `chose`. It keeps no value of its own: its owner passes the current one.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

T.Button {
    id: root

    /// The lengths offered, each a settingsChoice whose value is the minutes.
    required property var choices
    required property int minutes
    required property string label
    required property string identifier
    readonly property alias menu: menu
    readonly property string caption: {
        for (const choice of root.choices) if (Number(choice.value) === root.minutes) return choice.caption
        return ""
    }

    signal chose(int minutes)

    objectName: identifier
    focusPolicy: Qt.StrongFocus
    implicitWidth: face.implicitWidth + 20
    implicitHeight: 22
    Accessible.role: Accessible.ComboBox
    Accessible.name: label
    Accessible.description: caption

    contentItem: Text {
        id: face
        leftPadding: 8
        text: root.caption + "  ▾"
        textFormat: Text.PlainText
        font: Theme.regular12
        color: Theme.ink
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: Theme.menuButtonRadius
        color: root.pressed ? Theme.pressTint : root.hovered ? Theme.hoverTint : Theme.card
        border.width: root.visualFocus ? 2 : 1
        border.color: root.visualFocus ? Theme.inkFill : Theme.cardBorder
        FocusRing { shown: root.visualFocus; itemRadius: parent.radius }
    }
    onClicked: menu.open()

    T.Menu {
        id: menu
        objectName: root.identifier + "-menu"
        y: root.height
        padding: 4
        implicitWidth: Math.max(root.width, 96)
        implicitHeight: contentItem.implicitHeight + 8
        contentItem: ListView {
            implicitHeight: contentHeight
            interactive: false
            model: menu.contentModel
        }
        background: Card { radius: Theme.popoverRadius }

        Instantiator {
            model: root.choices
            delegate: T.MenuItem {
                id: item
                required property var modelData
                objectName: root.identifier + "-" + modelData.value
                implicitHeight: 22
                Accessible.name: modelData.caption
                contentItem: Text {
                    leftPadding: 10
                    text: item.modelData.caption
                    textFormat: Text.PlainText
                    font: Theme.regular12
                    color: Theme.ink
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    radius: Theme.menuRowRadius
                    color: item.highlighted ? Theme.hoverTint : "transparent"
                }
                onTriggered: root.chose(Number(modelData.value))
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
