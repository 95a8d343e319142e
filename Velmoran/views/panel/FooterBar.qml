// The panel's last row: the legend button with the first three calendars' marks, then the
// pin toggle and the buttons that open the calendar program and the settings.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The panel views' state.
    required property PanelViewState panel

    implicitHeight: 28

    HoverButton {
        id: legendButton

        objectName: "legend-button"
        activeFocusOnTab: true
        visible: root.panel.calendars.length > 0
        anchors.verticalCenter: parent.verticalCenter
        width: marks.implicitWidth + 16
        height: 28
        radius: Theme.controlRadius
        background: root.panel.legendOpen ? Theme.hoverTint : undefined
        onClicked: root.panel.toggleLegend()
        Accessible.role: Accessible.Button
        Accessible.name: "캘린더 범례, 팝오버 열기"
        Accessible.onPressAction: root.panel.toggleLegend()

        Row {
            id: marks
            anchors.centerIn: parent
            spacing: 3
            Repeater {
                model: root.panel.calendars.slice(0, 3)
                CalendarMark {
                    required property var modelData
                    anchors.verticalCenter: parent.verticalCenter
                    calendarID: modelData.id
                    color: modelData.legendColor(Theme.dark)
                    size: 6
                }
            }
        }
        PanelFrame { onFrameChanged: root.panel.reportLegendButtonFrame(frame) }
        HelpTip { text: "캘린더 범례" }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        PinButton {
            isOn: root.panel.isPinned
            onToggle: root.panel.togglePinned()
        }
        Repeater {
            model: [{ symbol: "calendar", text: "캘린더 앱에서 열기", id: "footer-open-calendar" },
                    { symbol: "gearshape", text: "설정", id: "footer-settings" }]
            HoverButton {
                required property var modelData
                objectName: modelData.id
                activeFocusOnTab: true
                width: 28
                height: 28
                radius: Theme.controlRadius
                onClicked: modelData.symbol === "calendar" ? root.panel.openCalendarApp()
                                                           : root.panel.openSettings()
                Accessible.role: Accessible.Button
                Accessible.name: modelData.text
                Accessible.onPressAction: clicked()
                SystemSymbol {
                    anchors.centerIn: parent
                    name: parent.parent.modelData.symbol
                    size: 14
                    color: Theme.inkSecondary
                }
                HelpTip { text: parent.parent.modelData.text }
            }
        }
    }
}
