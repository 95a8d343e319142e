// The short list of neighbouring values under an active time piece: the current value in a
// band in the middle, earlier values above, later below, each end value with the event's
// length. A click steps by the row's distance from the middle; scrolling slides the rows.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// Rows from top to bottom: {text, hint} or null for an empty slot.
    property var rows: []
    /// Precise scrolling not yet turned into steps; the rows slide by twice it.
    property real accumulated: 0
    property bool showsFooter: false
    /// Content under the list, as wide as the panel and as high as it asks to be.
    property Component footer: null

    readonly property int rowCount: rows ? rows.length : 0
    readonly property int middle: Math.floor(rowCount / 2)

    signal pick(int offset)
    signal scroll(real deltaY, bool precise, bool momentum, bool ended)

    objectName: "time-picker"
    width: 132
    implicitHeight: column.implicitHeight

    SoftShadow {
        objectName: "time-picker-shadow"
        anchors.fill: parent
        radius: Theme.popoverRadius
    }
    Rectangle {
        anchors.fill: parent
        radius: Theme.popoverRadius
        color: Theme.card
        border.width: 1
        border.color: Theme.cardBorder
        antialiasing: true
    }
    PopupPressCatcher {}

    Column {
        id: column
        width: parent.width

        Item {
            id: list
            objectName: "time-picker-list"
            visible: root.rowCount > 0
            width: parent.width
            height: root.rowCount * 24
            clip: true
            Accessible.ignored: true

            Rectangle {
                x: 4
                y: root.middle * 24
                width: parent.width - 8
                height: 24
                radius: Theme.controlRadius
                color: Theme.selectionFill
                IncreasedContrastBorder { radius: 6 }
            }

            Column {
                y: -2 * root.accumulated
                width: parent.width
                Repeater {
                    model: root.rows
                    Item {
                        width: list.width
                        height: 24
                        Row {
                            anchors.centerIn: parent
                            visible: modelData !== null && modelData !== undefined
                            Text {
                                objectName: "time-picker-row-" + index
                                text: modelData ? modelData.text : ""
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                font.weight: index === root.middle ? Font.DemiBold : Font.Normal
                                color: index === root.middle ? Theme.ink : Theme.inkSecondary
                            }
                            Text {
                                objectName: "time-picker-hint-" + index
                                visible: !!(modelData && modelData.hint)
                                text: modelData && modelData.hint ? " · " + modelData.hint : ""
                                textFormat: Text.PlainText
                                font: Theme.hintFont
                                color: Theme.inkSecondary
                            }
                        }
                    }
                }
            }

            MouseArea {
                id: catcher
                objectName: "time-picker-catcher"
                anchors.fill: parent
                onPressed: mouse => root.pick(Math.trunc(mouse.y / 24) - Math.trunc(root.rowCount / 2))
            }
            TimePieceFieldBridge {
                target: catcher
                onScrolled: (deltaY, precise, momentum, ended) => root.scroll(deltaY, precise, momentum, ended)
            }
        }

        Rectangle {
            visible: root.rowCount > 0 && footerSlot.active
            width: parent.width
            height: 1
            color: Theme.hairline
        }

        // Sized by the footer's own implicit height, never by what it lays out inside: a
        // footer that fills its slot would otherwise size the slot by itself.
        Loader {
            id: footerSlot
            active: root.showsFooter && root.footer !== null
            sourceComponent: root.footer
            width: parent.width
            height: item ? item.implicitHeight : 0
        }
    }
}
