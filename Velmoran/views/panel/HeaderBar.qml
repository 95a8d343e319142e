// The panel's top row: the title of the shown period, a button that opens the month picker,
// then the previous / today / next buttons and the month/week switch. It reports the frames
// the picker and the month drag need, and takes the keyboard focus to the title whenever the
// state asks.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The panel views' state.
    required property PanelViewState panel
    /// The title button's frame in the panel's content space.
    readonly property alias titleFrame: titleFrame.frame
    readonly property bool weekMode: panel.mode === PanelViewState.Mode.Week

    implicitHeight: 36

    HoverButton {
        id: title

        objectName: "month-title-button"
        // The label's own 6-point inset lines the text up with the header's edge.
        x: -6
        anchors.verticalCenter: parent.verticalCenter
        width: titleRow.implicitWidth + 12
        height: 28
        radius: Theme.controlRadius
        activeFocusOnTab: true
        onClicked: root.panel.toggleMonthPicker(false)
        Keys.onReturnPressed: root.panel.toggleMonthPicker(true)
        Keys.onEnterPressed: root.panel.toggleMonthPicker(true)
        Keys.onSpacePressed: root.panel.toggleMonthPicker(true)
        // The focus within the panel, not the window's activation: the panel losing the
        // desktop's focus is no change of the title's.
        onFocusChanged: root.panel.titleFocusChanged(focus)
        Accessible.role: Accessible.Button
        Accessible.name: root.panel.titleLabel
        // An assistive press is no key-down: the picker opens as for a click.
        Accessible.onPressAction: root.panel.toggleMonthPicker(false)

        Row {
            id: titleRow
            x: 6
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Row {
                id: titleText
                spacing: 8
                Text {
                    objectName: "title-main"
                    text: root.panel.titleMain
                    textFormat: Text.PlainText
                    font: Theme.bold20
                    color: Theme.ink
                }
                Text {
                    objectName: "title-year"
                    anchors.baseline: parent.children[0].baseline
                    text: root.panel.titleYear
                    textFormat: Text.PlainText
                    font: Theme.medium15
                    color: Theme.inkSecondary
                }
            }
            SystemSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron.down"
                size: 9
                color: Theme.inkSecondary
            }
        }
        // During a month slide the new title fades in.
        NumberAnimation {
            id: titleFade
            target: titleText
            property: "opacity"
            from: 0
            to: 1
            duration: Theme.settleDuration
            easing.type: Easing.OutQuad
        }
        Connections {
            target: root.panel
            function onTitleChanged() {
                const key = root.panel.titleMain + root.panel.titleYear;
                if (key !== title.shownKey && root.panel.titleAnimated) titleFade.restart();
                title.shownKey = key;
            }
            function onTitleFocusTokenChanged() { title.forceActiveFocus(Qt.OtherFocusReason); }
        }
        // The title last shown; set only here, so the first change is seen as one.
        property string shownKey
        Component.onCompleted: shownKey = root.panel.titleMain + root.panel.titleYear
        // The button's layout frame starts 6 inside its drawn area, where the title's text
        // starts; the picker lines up with it.
        Item {
            x: 6
            width: title.width - 6
            height: title.height
            PanelFrame {
                id: titleFrame
                onFrameChanged: root.panel.reportTitleButtonFrame(frame)
            }
        }
    }

    Row {
        id: trailing
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            HoverButton {
                objectName: "nav-prev"
                activeFocusOnTab: true
                width: 28
                height: 28
                radius: Theme.controlRadius
                onClicked: root.panel.navigate(-1)
                Accessible.role: Accessible.Button
                Accessible.name: root.weekMode ? "이전 주" : "이전 달"
                Accessible.onPressAction: root.panel.navigate(-1)
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.controlRadius
                    color: Theme.pressTint
                    opacity: root.panel.dragEdge === PanelViewState.DragEdge.Previous ? 1 : 0
                }
                SystemSymbol {
                    anchors.centerIn: parent
                    name: "chevron.left"
                    size: 12
                    color: Theme.ink
                }
                PanelFrame { onFrameChanged: root.panel.reportPreviousButton(frame) }
                HelpTip { text: root.weekMode ? "이전 주 Ctrl+[" : "이전 달 Ctrl+[" }
            }
            HoverButton {
                objectName: "nav-today"
                activeFocusOnTab: true
                width: todayText.implicitWidth + 20
                height: 28
                radius: Theme.controlRadius
                background: Theme.card
                onClicked: root.panel.navigate(0)
                Accessible.role: Accessible.Button
                Accessible.name: todayText.text
                Accessible.onPressAction: root.panel.navigate(0)
                Text {
                    id: todayText
                    anchors.centerIn: parent
                    text: "오늘"
                    textFormat: Text.PlainText
                    font: Theme.medium12_5
                    color: Theme.ink
                }
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.controlRadius
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.cardBorder
                }
                HelpTip { text: "오늘 Ctrl+T" }
            }
            HoverButton {
                objectName: "nav-next"
                activeFocusOnTab: true
                width: 28
                height: 28
                radius: Theme.controlRadius
                onClicked: root.panel.navigate(1)
                Accessible.role: Accessible.Button
                Accessible.name: root.weekMode ? "다음 주" : "다음 달"
                Accessible.onPressAction: root.panel.navigate(1)
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.controlRadius
                    color: Theme.pressTint
                    opacity: root.panel.dragEdge === PanelViewState.DragEdge.Next ? 1 : 0
                }
                SystemSymbol {
                    anchors.centerIn: parent
                    name: "chevron.right"
                    size: 12
                    color: Theme.ink
                }
                PanelFrame { onFrameChanged: root.panel.reportNextButton(frame) }
                HelpTip { text: root.weekMode ? "다음 주 Ctrl+]" : "다음 달 Ctrl+]" }
            }
        }
        Item { width: 10; height: 1 }
        ViewSegment {
            anchors.verticalCenter: parent.verticalCenter
            mode: root.panel.mode
            onSelect: mode => root.panel.selectMode(mode)
        }
    }
}
