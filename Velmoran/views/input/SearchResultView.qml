// Stand-in until the search views arrive: the answer to a question under the input.
import QtQuick
import Velmoran.Views

Item {
    property InputSession session: null
    /// The answer list's height limit.
    property real maxListHeight: 330

    objectName: "search-result"
    implicitHeight: 24
}
