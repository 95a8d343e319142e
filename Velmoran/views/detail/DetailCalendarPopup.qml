// The card's calendar menu: a small button with the selected calendar's name that opens a
// menu of the entries; picking one reports its id. The menu's items are rebuilt only when the
// entries change, and each change of `openToken` (not its first value) opens it once, a turn
// later, while the button is in a window.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

DetailCalendarButton {
    id: root

    menu: entryMenu

    T.Menu {
        id: entryMenu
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
            model: entryMenu.contentModel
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
            onObjectAdded: (index, object) => entryMenu.insertItem(index, object)
            onObjectRemoved: (index, object) => entryMenu.removeItem(object)
        }
    }
}
