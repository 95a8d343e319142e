// Over the timeline's viewport: in each day column a thin mark at the top or bottom edge when
// the day has events scrolled out of view that way, in the nearest one's calendar colour; in
// the gutter, badges counting them that scroll to the nearest. Nothing shows while the
// timeline scrolls or before its viewport is measured.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The week views' state.
    required property WeekViewState week
    /// What part of the timeline is visible.
    required property WeekScrollState scrollState
    /// The badge under the pointer: true up, false down, undefined neither.
    property var hovering: undefined
    readonly property bool shown: !scrollState.isScrolling && scrollState.viewportHeight > 0
    // Read again whenever the viewport, the columns or now move, so that the counts are right
    // from the first frame, also when the events arrive after it.
    property weekBadges badges
    readonly property real markHeight: AccessibilityEnvironment.increasedContrast ? 4 : 3
    /// The hours whose labels a shown badge stands on.
    readonly property var coveredHours: shown ? badges.coveredHours : []

    function readBadges() {
        badges = week.badges(scrollState.visibleTop, scrollState.viewportHeight)
    }
    Component.onCompleted: readBadges()
    Connections {
        target: root.scrollState
        function onVisibleTopChanged() { root.readBadges() }
        function onViewportHeightChanged() { root.readBadges() }
    }
    Connections {
        target: root.week
        function onColumnsChanged() { root.readBadges() }
        function onNowChanged() { root.readBadges() }
    }

    // Scrolls the timeline so that content y `y` is at the viewport's top.
    signal scrollRequested(real y)

    function follow(above) {
        const target = week.badgeTarget(above, scrollState.visibleTop, scrollState.viewportHeight)
        if (target >= 0) scrollRequested(target)
    }

    visible: shown

    Repeater {
        model: 7
        Item {
            id: column

            required property int index
            readonly property string aboveID: root.badges.aboveCalendars[index] ?? ""
            readonly property string belowID: root.badges.belowCalendars[index] ?? ""

            x: (root.week.card.dayXs[index] ?? 0) + 4
            width: Math.max(root.week.card.columnWidth - 8, 0)
            height: root.height
            enabled: false
            Accessible.ignored: true

            Rectangle {
                objectName: "week-offscreen-mark-up-" + column.index
                visible: column.aboveID !== ""
                width: parent.width
                height: root.markHeight
                radius: 1.5
                color: root.week.palettes.of(column.aboveID, Theme.dark).dot ?? Theme.inkSecondary
            }
            Rectangle {
                objectName: "week-offscreen-mark-down-" + column.index
                visible: column.belowID !== ""
                y: parent.height - height
                width: parent.width
                height: root.markHeight
                radius: 1.5
                color: root.week.palettes.of(column.belowID, Theme.dark).dot ?? Theme.inkSecondary
            }
        }
    }
    Repeater {
        model: [true, false]
        Item {
            id: badge

            required property bool modelData
            readonly property bool up: modelData

            objectName: up ? "week-offscreen-total-up" : "week-offscreen-total-down"
            visible: up ? root.badges.above > 0 : root.badges.below > 0
            y: up ? root.badges.upY : root.badges.downY
            width: root.week.card.gutter
            height: 24
            Accessible.role: Accessible.Button
            Accessible.name: up ? root.badges.upLabel : root.badges.downLabel
            // With nothing off screen the badge is hidden, and out of the reader's way.
            Accessible.ignored: !visible
            Accessible.onPressAction: root.follow(up)

            Rectangle {
                anchors.fill: parent
                radius: Theme.chipRadius
                color: Theme.hoverTint
                opacity: root.hovering === badge.up ? 1 : 0
            }
            Item {
                y: 4
                width: root.week.card.hourLabelWidth
                height: 16

                Rectangle {
                    x: count.x - 2
                    width: count.width + 4
                    height: parent.height
                    color: Theme.cellInMonth
                }
                Text {
                    id: count

                    anchors.right: parent.right
                    anchors.rightMargin: 2
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: badge.up ? root.badges.upText : root.badges.downText
                    font: Theme.nowLabelFont
                    color: Theme.inkSecondary
                    Accessible.ignored: true
                }
            }
            HoverHandler {
                onHoveredChanged: {
                    if (hovered) root.hovering = badge.up
                    else if (root.hovering === badge.up) root.hovering = undefined
                }
            }
            ClickGesture { onClicked: root.follow(badge.up) }
        }
    }
}
