// Stand-in until the form views arrive: the feedback and bug-report form over its model;
// `close` asks the window to close as its close button would.
import QtQuick
import Velmoran.Views

Rectangle {
    id: root

    property var model: null

    signal close()

    objectName: "feedback-form-view"
    implicitWidth: 440
    implicitHeight: 270
    color: Theme.windowBackground
}
