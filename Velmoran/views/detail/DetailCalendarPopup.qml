// The card's calendar menu: a small button with the selected calendar's name that opens a
// menu of the entries; picking one reports its id. The menu's items are rebuilt only when the
// entries change, and each change of `openToken` (not its first value) opens it once, a turn
// later, while the button is in a window.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

T.Button {
    id: root

    /// The calendars, each a detailCalendarEntry.
    property var entries: []
    property string selectedID
    property int openToken: 0
    property string identifier
    property string label
    readonly property alias menu: menu
    property int lastToken: 0
    property bool made: false

    signal picked(string id)

    objectName: identifier
    focusPolicy: Qt.StrongFocus
    implicitWidth: text.implicitWidth + 14
    implicitHeight: 20
    Accessible.name: label
    Accessible.role: Accessible.ComboBox

    readonly property string selectedTitle: {
        for (const entry of root.entries) if (entry.id === root.selectedID) return entry.title
        return ""
    }

    contentItem: Text {
        id: text
        text: root.selectedTitle + " ▾"
        textFormat: Text.PlainText
        font: Theme.hintFont
        color: Theme.inkSecondary
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 4
        color: root.pressed ? Theme.pressTint : root.hovered ? Theme.hoverTint : "transparent"
    }

    onClicked: menu.open()
    // A button made with a token takes it as seen: it opens on the next change only.
    Component.onCompleted: {
        lastToken = openToken
        made = true
    }
    onOpenTokenChanged: {
        if (!made || openToken === lastToken) return
        lastToken = openToken
        Qt.callLater(root.openFromKeys)
    }
    function openFromKeys() {
        if (!root.Window.window || !root.visible) return
        root.forceActiveFocus()
        menu.open()
    }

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
        implicitWidth: Math.max(120, contentItem.implicitWidth + 8)
        implicitHeight: contentItem.implicitHeight + 8
        contentItem: ListView {
            implicitWidth: 152
            implicitHeight: contentHeight
            interactive: false
            model: menu.contentModel
        }
        background: Card { radius: Theme.popoverRadius }

        Instantiator {
            model: root.entries
            delegate: T.MenuItem {
                required property var modelData
                objectName: "calendar-entry-" + modelData.id
                implicitWidth: entryText.implicitWidth + 20
                implicitHeight: 22
                Accessible.name: modelData.title
                contentItem: Text {
                    id: entryText
                    leftPadding: 10
                    text: modelData.title
                    textFormat: Text.PlainText
                    font: Theme.hintFont
                    color: Theme.inkSecondary
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    radius: Theme.menuRowRadius
                    color: parent.highlighted ? Theme.hoverTint : "transparent"
                }
                onTriggered: root.picked(modelData.id)
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
