// Stand-in until the input views arrive: the layer of the line a save leaves; it draws
// nothing.
import QtQuick

Item {
    /// The application state.
    property var state: null
}
