// The open calendar legend over the whole panel content: a catcher that closes it on a click
// outside the card, and the card listing every calendar by account, its bottom edge 6 points
// above the legend button.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The panel views' state.
    required property PanelViewState panel

    anchors.fill: parent

    MouseArea {
        objectName: "legend-catcher"
        anchors.fill: parent
        Accessible.ignored: true
        onClicked: root.panel.closeLegend("outside")
    }

    Card {
        id: card

        objectName: "legend-popover"
        x: root.panel.legendButtonFrame.x
        y: root.panel.legendButtonFrame.y - 6 - root.panel.legendHeight
        width: 232
        height: root.panel.legendHeight
        Accessible.role: Accessible.Grouping
        Accessible.name: "캘린더 범례"
        shadowed: false

        PopupPressCatcher {}
        Flickable {
            id: scroller
            anchors.fill: parent
            clip: true
            contentHeight: rows.implicitHeight + 12
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height

            Column {
                id: rows
                y: 6
                width: scroller.width

                Repeater {
                    model: root.panel.legendGroups
                    Column {
                        id: group
                        required property var modelData
                        width: rows.width

                        Text {
                            visible: group.modelData.header !== undefined
                            width: parent.width
                            height: visible ? 22 : 0
                            leftPadding: 12
                            rightPadding: 12
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            text: group.modelData.header ?? ""
                            textFormat: Text.PlainText
                            font: Theme.regular12
                            color: Theme.inkSecondary
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                        Repeater {
                            model: group.modelData.calendars
                            Item {
                                id: row
                                required property var modelData
                                objectName: "legend-row-" + modelData.id
                                width: group.width
                                height: 28
                                opacity: modelData.hidden ? 0.4 : 1
                                Accessible.role: Accessible.StaticText
                                Accessible.name: modelData.title + (modelData.hidden ? ", 꺼 둠" : "")

                                Row {
                                    x: 12
                                    width: parent.width - 24
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 8
                                    CalendarMark {
                                        anchors.verticalCenter: parent.verticalCenter
                                        calendarID: row.modelData.id
                                        color: row.modelData.legendColor(Theme.dark)
                                        size: 8
                                    }
                                    Text {
                                        width: parent.width - 16
                                        anchors.verticalCenter: parent.verticalCenter
                                        elide: Text.ElideRight
                                        text: row.modelData.title
                                        textFormat: Text.PlainText
                                        font: Theme.bodyFont
                                        color: Theme.ink
                                        Accessible.ignored: true
                                    }
                                }
                                HelpTip { text: row.modelData.hidden ? "설정에서 꺼 둔 캘린더예요" : "" }
                            }
                        }
                    }
                }
            }
        }
        // Past the card's 280 points the list scrolls, and a thin bar says how far.
        Rectangle {
            objectName: "legend-scroll-indicator"
            visible: scroller.interactive
            x: parent.width - width - 3
            y: 3 + scroller.visibleArea.yPosition * (parent.height - 6)
            width: 3
            height: scroller.visibleArea.heightRatio * (parent.height - 6)
            radius: 1.5
            color: Theme.inkMuted
            opacity: 0.6
            Accessible.ignored: true
        }
    }
}
