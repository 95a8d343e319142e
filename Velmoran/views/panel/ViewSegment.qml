// The month/week switch of the header: two tabs on a track, the selected one raised. A tab
// calls `select` with its own mode even when it is already selected.
import QtQuick
import Velmoran.Views

Rectangle {
    id: root

    /// A PanelViewState.Mode.
    property int mode: PanelViewState.Mode.Month

    signal select(int mode)

    implicitWidth: tabs.implicitWidth + 4
    implicitHeight: tabs.implicitHeight + 4
    radius: Theme.segmentTrackRadius
    color: Theme.segmentTrack

    Row {
        id: tabs
        x: 2
        y: 2

        Repeater {
            model: [{ mode: PanelViewState.Mode.Month, text: "월", label: "월간 보기", id: "view-tab-month" },
                    { mode: PanelViewState.Mode.Week, text: "주", label: "주간 보기", id: "view-tab-week" }]
            HoverButton {
                id: tab

                required property var modelData
                readonly property bool selected: root.mode === modelData.mode

                objectName: modelData.id
                activeFocusOnTab: true
                width: label.implicitWidth + 28
                height: 24
                radius: Theme.segmentRadius
                onClicked: root.select(modelData.mode)
                Accessible.role: Accessible.Button
                Accessible.name: modelData.label
                Accessible.checkable: true
                Accessible.checked: selected
                Accessible.selected: selected
                Accessible.onPressAction: root.select(modelData.mode)

                // The raised thumb under the selected tab, its shadow one point below.
                Rectangle {
                    visible: tab.selected
                    anchors.fill: parent
                    anchors.topMargin: 1
                    anchors.bottomMargin: -1
                    radius: Theme.segmentRadius
                    color: Theme.segmentShadow
                }
                Rectangle {
                    visible: tab.selected
                    anchors.fill: parent
                    radius: Theme.segmentRadius
                    color: Theme.segmentThumb
                }
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: tab.modelData.text
                    textFormat: Text.PlainText
                    font: tab.selected ? Theme.semibold12_5 : Theme.medium12_5
                    color: tab.selected ? Theme.ink : Theme.inkSecondary
                }
            }
        }
    }
}
