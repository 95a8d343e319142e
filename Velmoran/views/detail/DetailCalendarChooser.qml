// The card's calendar chooser: a small button with the selected calendar's name that opens the
// app's calendar list beside it, the calendar in effect checked and highlighted; the arrow
// keys move the highlight, Return or a click picks, Escape or a click elsewhere closes. Each
// change of `openToken` (not its first value) opens it once, a turn later, while the button
// is in a window.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

DetailCalendarButton {
    id: root

    /// function(calendarID): the calendar's dot colour, or undefined.
    property var dotColor: null

    menu: popup
    Accessible.ignored: !visible

    function pick(index) {
        if (index < 0 || index >= root.entries.length) return
        popup.close()
        root.picked(root.entries[index].id)
    }

    T.Popup {
        id: popup
        objectName: root.identifier + "-menu"
        focus: true
        padding: 0
        implicitWidth: list.implicitWidth
        implicitHeight: list.implicitHeight
        /// The highlighted calendar; the one in effect when the list opens.
        property int highlighted: -1
        // Under the button, or over it near the window's bottom, whole inside the window.
        onAboutToShow: {
            highlighted = root.selectedIndex
            const at = ControlRules.popupOriginBeside(root, Qt.size(width, height), false, 4)
            x = at.x
            y = at.y
        }

        contentItem: CalendarChoiceList {
            id: list
            objectName: root.identifier + "-list"
            focus: true
            idPrefix: "calendar-entry-"
            choices: root.entries
            selected: popup.highlighted
            currentID: root.selectedID
            dotColor: root.dotColor
            onPicked: id => {
                for (let i = 0; i < root.entries.length; ++i) if (root.entries[i].id === id) root.pick(i)
            }
            Keys.onUpPressed: popup.highlighted = Math.max(popup.highlighted - 1, 0)
            Keys.onDownPressed: popup.highlighted = Math.min(popup.highlighted + 1, root.entries.length - 1)
            Keys.onReturnPressed: root.pick(popup.highlighted)
            Keys.onEnterPressed: root.pick(popup.highlighted)
        }
        background: Item {}
    }
}
