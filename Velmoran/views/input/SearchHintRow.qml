// A rule across the full width, then a line of key hints 14 points apart and, at the trailing
// end, the escape hint. A hint with a short wording takes it when the long one leaves the
// line too wide; the hint that reads the line as an add is also its button.
import QtQuick
import Velmoran.Views

Column {
    id: root

    /// The hints before the flexible space, searchHint values.
    property var hints: []
    /// What the escape key does.
    property string escapeText

    signal addInstead()

    // The hints' widths with every long wording, the escape hint's included.
    readonly property real longWidth: {
        let width = escapeHint.implicitWidth
        for (let index = 0; index < line.count; ++index) {
            const item = line.itemAt(index)
            if (item && item.shown) width += item.longWidth + 14
        }
        return width
    }
    // A place for each hint, kept while the hints change (an event row's four, a free row's
    // three), so that a move of the selection makes and destroys no item.
    readonly property int places: Math.max(4, hints.length)
    readonly property var noHint: ({ key: "", text: "", shortText: "", addsInstead: false })
    readonly property bool narrow: longWidth > width

    spacing: 8

    Rectangle {
        objectName: "search-keys-rule"
        width: root.width
        height: 1
        color: Theme.softDivider
    }
    Item {
        width: root.width
        height: Math.max(hintsRow.implicitHeight, escapeHint.implicitHeight)

        Row {
            id: hintsRow
            spacing: 14
            anchors.verticalCenter: parent.verticalCenter
            Repeater {
                id: line
                model: root.places
                delegate: HoverButton {
                    id: button
                    required property int index
                    readonly property bool shown: index < root.hints.length
                    readonly property var modelData: shown ? root.hints[index] : root.noHint
                    readonly property real longWidth: probe.implicitWidth
                    visible: shown
                    Accessible.ignored: !shown
                    objectName: modelData.addsInstead ? "search-add-instead" : "search-hint"
                    radius: Theme.keyCapRadius
                    enabled: modelData.addsInstead
                    opacity: 1
                    implicitWidth: hint.implicitWidth
                    implicitHeight: hint.implicitHeight
                    Accessible.role: modelData.addsInstead ? Accessible.Button : Accessible.StaticText
                    Accessible.name: hint.label
                    Accessible.onPressAction: if (modelData.addsInstead) root.addInstead()
                    onClicked: root.addInstead()
                    KeyHint {
                        id: hint
                        key: button.modelData.key
                        label: root.narrow && button.modelData.shortText !== ""
                               ? button.modelData.shortText : button.modelData.text
                    }
                    KeyHint {
                        id: probe
                        visible: false
                        key: button.modelData.key
                        label: button.modelData.text
                    }
                }
            }
        }
        KeyHint {
            id: escapeHint
            objectName: "search-escape-hint"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            key: "esc"
            label: root.escapeText
        }
    }
}
