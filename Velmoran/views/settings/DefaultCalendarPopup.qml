// A selection pop-up of calendars: a small button showing the selected item that opens a
// menu of items (with their dots), disabled headings and separators, made as it opens. The selection is the
// button's own: it follows `selectedID` only when some item carries that id, and a pick
// reports the item's id every time, also when it was already selected.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

T.Button {
    id: root

    required property DefaultCalendarPopupModel entries
    property string selectedID
    /// The accessibility identifier and label, read once when the button is made.
    required property string identifier
    required property string label
    /// The row shown as selected; −1 until an id matches.
    property int currentIndex: -1
    readonly property alias menu: menu
    property string currentTitle
    property color currentDot: "transparent"

    signal picked(string id)

    objectName: identifier
    focusPolicy: Qt.StrongFocus
    implicitWidth: face.implicitWidth + 20
    implicitHeight: 22
    Accessible.role: Accessible.ComboBox
    Accessible.name: label
    Accessible.description: currentTitle

    contentItem: Row {
        id: face
        spacing: 6
        leftPadding: 8

        PopupDot {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.currentDot.a > 0
            color: root.currentDot
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.currentTitle + "  ▾"
            textFormat: Text.PlainText
            font: Theme.regular12
            color: Theme.ink
        }
    }
    background: Rectangle {
        radius: Theme.menuButtonRadius
        color: root.pressed ? Theme.pressTint : root.hovered ? Theme.hoverTint : Theme.card
        border.width: root.visualFocus ? 2 : 1
        border.color: root.visualFocus ? Theme.inkFill : Theme.cardBorder
        FocusRing { shown: root.visualFocus; itemRadius: parent.radius }
    }

    onClicked: menu.open()
    onSelectedIDChanged: follow()
    Component.onCompleted: follow()

    // Shows the item carrying `selectedID`; without one the selection stays where it is.
    function follow() {
        const row = root.entries.indexOf(root.selectedID)
        if (row >= 0 && row !== root.currentIndex) root.currentIndex = row
        showCurrent()
    }
    function showCurrent() {
        root.currentTitle = root.entries.titleAt(root.currentIndex)
        root.currentDot = root.entries.dotAt(root.currentIndex)
    }

    Connections {
        target: root.entries
        function onModelReset() { root.follow() }
    }

    component PopupDot: Rectangle {
        implicitWidth: 9
        implicitHeight: 9
        radius: 4.5
    }

    T.Menu {
        id: menu
        objectName: root.identifier + "-menu"
        y: root.height
        padding: 4
        /// The widest item's width, taken as the menu opens.
        property real itemsWidth: 0
        /// Whether the menu holds its items: only while it is open, so a change of the
        /// calendars while it is closed costs no items made and thrown away.
        property bool filled: false
        implicitWidth: Math.max(root.width, itemsWidth + 8)
        implicitHeight: contentItem.implicitHeight + 8
        onClosed: filled = false
        onAboutToShow: {
            filled = true
            let widest = 0
            for (let i = 0; i < count; ++i) widest = Math.max(widest, itemAt(i).implicitWidth)
            itemsWidth = widest
        }
        contentItem: ListView {
            implicitHeight: contentHeight
            interactive: false
            model: menu.contentModel
        }
        background: Card { radius: Theme.popoverRadius }

        Instantiator {
            active: menu.filled
            model: root.entries
            delegate: T.MenuItem {
                id: entry
                required property int index
                required property int kind
                required property string key
                required property string entryId
                required property string title
                required property bool hasDot
                required property color dot
                objectName: root.identifier + "-" + key + "-" + index
                enabled: kind === DefaultCalendarKinds.Entry.Item
                implicitWidth: entryRow.implicitWidth + 20
                implicitHeight: kind === DefaultCalendarKinds.Entry.Separator ? 9 : 22
                Accessible.role: kind === DefaultCalendarKinds.Entry.Separator ? Accessible.Separator : Accessible.MenuItem
                Accessible.name: title
                contentItem: Item {
                    Rectangle {
                        visible: entry.kind === DefaultCalendarKinds.Entry.Separator
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        height: 1
                        color: Theme.hairline
                    }
                    Row {
                        id: entryRow
                        visible: entry.kind !== DefaultCalendarKinds.Entry.Separator
                        anchors.verticalCenter: parent.verticalCenter
                        leftPadding: 10
                        spacing: 6

                        PopupDot {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: entry.hasDot
                            color: entry.dot
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: entry.title
                            textFormat: Text.PlainText
                            font: Theme.regular12
                            color: entry.enabled ? Theme.ink : Theme.inkSecondary
                        }
                    }
                }
                background: Rectangle {
                    radius: Theme.menuRowRadius
                    color: entry.highlighted && entry.enabled ? Theme.hoverTint : "transparent"
                }
                onTriggered: {
                    root.currentIndex = index
                    root.showCurrent()
                    root.picked(entryId)
                }
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
