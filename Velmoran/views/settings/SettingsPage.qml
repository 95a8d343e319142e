// The selected section's page: its header, which stays in place, over a scrolling column of
// the page's cards, 20 apart. A new section replaces the page at once.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

Rectangle {
    id: root

    required property SettingsViewState settings

    objectName: root.settings.header.identifier
    color: Theme.windowBackground
    Accessible.role: Accessible.Grouping

    SettingsPageHeader {
        id: header
        x: 32
        y: 28
        width: parent.width - 64
        header: root.settings.header
    }

    Flickable {
        id: scroll
        anchors.top: header.bottom
        anchors.topMargin: 20
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        contentWidth: width
        contentHeight: body.height + 24
        boundsBehavior: Flickable.StopAtBounds
        T.ScrollBar.vertical: SettingsScrollBar {}

        Loader {
            id: body
            x: 32
            width: scroll.width - 64
            sourceComponent: {
                switch (root.settings.section) {
                case SettingsViewState.Section.General: return generalPage
                case SettingsViewState.Section.Menubar: return menubarPage
                case SettingsViewState.Section.Calendars: return calendarsPage
                case SettingsViewState.Section.Input: return inputPage
                case SettingsViewState.Section.Notifications: return notificationsPage
                case SettingsViewState.Section.Shortcuts: return shortcutsPage
                case SettingsViewState.Section.About: return aboutPage
                default: return null
                }
            }
        }
    }

    Component {
        id: generalPage
        SettingsGeneralPage { settings: root.settings }
    }
    Component {
        id: menubarPage
        SettingsMenubarPage { settings: root.settings }
    }
    Component {
        id: calendarsPage
        SettingsCalendarsPage { settings: root.settings }
    }
    Component {
        id: inputPage
        SettingsInputPage { settings: root.settings }
    }
    Component {
        id: notificationsPage
        SettingsNotificationsPage { settings: root.settings }
    }
    Component {
        id: shortcutsPage
        SettingsShortcutsPage { settings: root.settings }
    }
    Component {
        id: aboutPage
        SettingsAboutPage { settings: root.settings }
    }
}
