// The small button of the card's calendar lists: the selected calendar's name, a click that
// opens its `menu`, and each change of `openToken` (not its first value) opening it once, a turn
// later, while the button is in a window. DetailCalendarChooser and DetailCalendarPopup give it
// their lists.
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
    /// The list the button opens.
    property T.Popup menu
    property int lastToken: 0
    property bool made: false

    signal picked(string id)

    objectName: identifier
    focusPolicy: Qt.StrongFocus
    implicitWidth: text.implicitWidth + 14
    implicitHeight: 20
    Accessible.name: label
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
}
