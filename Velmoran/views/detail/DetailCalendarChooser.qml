// The card's calendar chooser: a small button with the selected calendar's name that opens the
// app's calendar list beside it, the calendar in effect checked and highlighted; the arrow
// keys move the highlight, Return or a click picks, Escape or a click elsewhere closes. Each
// change of `openToken` (not its first value) opens it once, a turn later, while the button
// is in a window.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

T.Button {
    id: root

    /// The calendars, each a detailCalendarEntry.
    property var entries: []
    property string selectedID
    /// function(calendarID): the calendar's dot colour, or undefined.
    property var dotColor: null
    property int openToken: 0
    property string identifier
    property string label
    readonly property alias menu: popup
    property int lastToken: 0
    property bool made: false

    signal picked(string id)

    objectName: identifier
    focusPolicy: Qt.StrongFocus
    implicitWidth: text.implicitWidth + 14
    implicitHeight: 20
    Accessible.name: label
    Accessible.ignored: !visible
    Accessible.role: Accessible.ComboBox

    readonly property int selectedIndex: {
        for (let i = 0; i < root.entries.length; ++i) if (root.entries[i].id === root.selectedID) return i
        return -1
    }
    readonly property string selectedTitle: selectedIndex >= 0 ? entries[selectedIndex].title : ""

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

    onClicked: popup.open()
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
        popup.open()
    }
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
            clickable: true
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
