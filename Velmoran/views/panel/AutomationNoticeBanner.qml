// Stand-in until the notice banners arrive: the notice about opening the calendar program.
import QtQuick
import Velmoran.Views

Rectangle {
    /// The application state.
    property var appState: null

    objectName: "automation-notice-banner"
    implicitHeight: 32
    radius: 8
    color: Theme.card
}
