// Stand-in until the notice banners arrive: the banner of a failed write.
import QtQuick
import Velmoran.Views

Rectangle {
    /// The application state.
    property var appState: null

    objectName: "write-failure-banner"
    implicitHeight: 32
    radius: 8
    color: Theme.warningFill
}
