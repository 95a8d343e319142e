// Stand-in until the guide's views arrive: the guide's root view for a 640 × 480 content
// area, built from the guide's model and the application state.
import QtQuick
import Velmoran.Views

Rectangle {
    id: root

    property var model: null
    property AppState appState: null

    objectName: "onboarding-view"
    implicitWidth: 640
    implicitHeight: 480
    color: Theme.windowBackground
}
