// Stand-in until the input views arrive: what hangs under the input row; here only the
// first-run line.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The application state.
    property var state: null
    /// The panel content's height.
    property real panelHeight: 0

    width: parent ? parent.width : 0
    height: line.visible ? 28 : 0

    Rectangle {
        id: line
        visible: root.state !== null && root.state.showsFirstRunLine === true
        anchors.fill: parent
        radius: 8
        color: Theme.card
        FirstRunLineView {
            anchors.verticalCenter: parent.verticalCenter
            x: 10
        }
    }
}
