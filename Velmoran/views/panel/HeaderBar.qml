// The panel's top row: the title of the shown period, a button that opens the month picker,
// then the previous / today / next buttons and the month/week switch. It reports the frames
// the picker and the month drag need, and takes the keyboard focus to the title whenever the
// state asks.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The panel views' state.
    required property PanelViewState state
    /// The title button's frame in the panel's content space.
    readonly property alias titleFrame: titleFrame.frame
    readonly property bool weekMode: state.mode === "week"

    implicitHeight: 36

    // The focus ring takes the desktop's highlight.
    SystemPalette { id: system }

    HoverButton {
        id: title

        objectName: "month-title-button"
        // The label's own 6-point inset lines the text up with the header's edge.
        x: -6
        anchors.verticalCenter: parent.verticalCenter
        width: titleRow.implicitWidth + 12
        height: 28
        radius: 6
        activeFocusOnTab: true
        onClicked: root.state.toggleMonthPicker(false)
        Keys.onReturnPressed: root.state.toggleMonthPicker(true)
        Keys.onEnterPressed: root.state.toggleMonthPicker(true)
        Keys.onSpacePressed: root.state.toggleMonthPicker(true)
        onActiveFocusChanged: root.state.titleFocusChanged(activeFocus)
        Accessible.role: Accessible.Button
        Accessible.name: root.state.titleLabel
        Accessible.onPressAction: root.state.toggleMonthPicker(true)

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
                    text: root.state.titleMain
                    textFormat: Text.PlainText
                    font: Theme.bold20
                    color: Theme.ink
                }
                Text {
                    objectName: "title-year"
                    anchors.baseline: parent.children[0].baseline
                    text: root.state.titleYear
                    textFormat: Text.PlainText
                    font: Theme.medium15
                    color: Theme.inkSecondary
                }
            }
            PanelSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron.down"
                size: 9
                weight: 1.6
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
            duration: 150
            easing.type: Easing.OutQuad
        }
        Connections {
            target: root.state
            function onChanged() {
                const key = root.state.titleMain + root.state.titleYear;
                if (key !== title.shownKey && root.state.titleAnimated) titleFade.restart();
                title.shownKey = key;
            }
            function onTitleFocusTokenChanged() { title.forceActiveFocus(Qt.OtherFocusReason); }
        }
        property string shownKey: root.state.titleMain + root.state.titleYear
        Rectangle {
            anchors.fill: parent
            radius: 6
            color: "transparent"
            border.width: 2
            border.color: system.highlight
            visible: title.activeFocus
        }
        PanelFrame {
            id: titleFrame
            onFrameChanged: root.state.reportTitleButtonFrame(frame)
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
                width: 28
                height: 28
                radius: 6
                onClicked: root.state.navigate(-1)
                Accessible.role: Accessible.Button
                Accessible.name: root.weekMode ? "이전 주" : "이전 달"
                Accessible.onPressAction: root.state.navigate(-1)
                Rectangle {
                    anchors.fill: parent
                    radius: 6
                    color: Theme.pressTint
                    opacity: root.state.dragEdge === "previous" ? 1 : 0
                }
                PanelSymbol {
                    anchors.centerIn: parent
                    name: "chevron.left"
                    size: 12
                    weight: 1.8
                    color: Theme.ink
                }
                PanelFrame { onFrameChanged: root.state.reportPreviousButton(frame) }
                HelpTip { text: root.weekMode ? "이전 주 Ctrl+[" : "이전 달 Ctrl+[" }
            }
            HoverButton {
                objectName: "nav-today"
                width: todayText.implicitWidth + 20
                height: 28
                radius: 6
                background: Theme.card
                onClicked: root.state.navigate(0)
                Accessible.role: Accessible.Button
                Accessible.name: todayText.text
                Accessible.onPressAction: root.state.navigate(0)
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
                    radius: 6
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.cardBorder
                }
                HelpTip { text: "오늘 Ctrl+T" }
            }
            HoverButton {
                objectName: "nav-next"
                width: 28
                height: 28
                radius: 6
                onClicked: root.state.navigate(1)
                Accessible.role: Accessible.Button
                Accessible.name: root.weekMode ? "다음 주" : "다음 달"
                Accessible.onPressAction: root.state.navigate(1)
                Rectangle {
                    anchors.fill: parent
                    radius: 6
                    color: Theme.pressTint
                    opacity: root.state.dragEdge === "next" ? 1 : 0
                }
                PanelSymbol {
                    anchors.centerIn: parent
                    name: "chevron.right"
                    size: 12
                    weight: 1.8
                    color: Theme.ink
                }
                PanelFrame { onFrameChanged: root.state.reportNextButton(frame) }
                HelpTip { text: root.weekMode ? "다음 주 Ctrl+]" : "다음 달 Ctrl+]" }
            }
        }
        Item { width: 10; height: 1 }
        ViewSegment {
            anchors.verticalCenter: parent.verticalCenter
            mode: root.state.mode
            onSelect: mode => root.state.selectMode(mode)
        }
    }
}
