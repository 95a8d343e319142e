// One section of the sidebar: its symbol and title, a fill while selected and the hover
// highlight while not. A click, or the default action of assistive technology, selects it.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

T.AbstractButton {
    id: root

    required property string section
    required property string title
    required property string symbol
    required property string label
    required property string identifier
    required property bool selected

    signal activated(string section)

    objectName: identifier
    implicitHeight: 32
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected
    onClicked: activated(section)

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: Theme.controlRadius
            color: Theme.selectionFill
            opacity: root.selected ? 1 : 0
        }
        HoverHighlight {
            radius: Theme.controlRadius
            highlightEnabled: !root.selected
        }
    }

    contentItem: Row {
        leftPadding: 8
        rightPadding: 8
        spacing: 8

        Item {
            width: 20
            height: 32

            SystemSymbol {
                anchors.centerIn: parent
                name: root.symbol
                size: 16
                color: Theme.inkSecondary
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            textFormat: Text.PlainText
            font: root.selected ? Theme.semibold13 : Theme.bodyFont
            color: Theme.ink
            Accessible.ignored: true
        }
    }
}
