// A global hot key's recorder: a field that shows the stored combination and records a new
// one while it holds the keyboard (a click, or Tab), and a button that clears the key. Its
// capturing item does the recording; the settings model validates and stores.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

Row {
    id: root

    required property AppState appState
    /// "input" or "app".
    required property string target
    required property string identifier
    readonly property alias capture: capture
    readonly property font struckFont: Qt.font({ family: Theme.medium12.family,
                                                 pointSize: Theme.medium12.pointSize,
                                                 weight: Theme.medium12.weight,
                                                 strikeout: true })

    objectName: identifier
    spacing: 4
    Accessible.role: Accessible.Grouping
    Accessible.name: capture.label

    Rectangle {
        objectName: root.identifier + "-field"
        // Wide enough for the prompt and any combination, never less than the usual 120.
        width: Math.max(120, Math.ceil(fieldText.implicitWidth) + 12)
        height: 22
        radius: 4
        color: Theme.controlFill
        border.width: capture.recording ? 2 : 0
        border.color: Theme.inkFill

        HotKeyCaptureItem {
            id: capture
            anchors.fill: parent
            appState: root.appState
            target: root.target
            Accessible.role: Accessible.EditableText
            Accessible.name: label
        }
        Text {
            id: fieldText
            objectName: root.identifier + "-text"
            anchors.verticalCenter: parent.verticalCenter
            x: 6
            width: parent.width - 12
            text: capture.fieldText
            textFormat: Text.PlainText
            font: capture.struck ? root.struckFont : Theme.medium12
            color: capture.dimmed ? Theme.inkSecondary : Theme.ink
            elide: Text.ElideRight
        }
    }
    T.Button {
        id: clearKey
        objectName: root.identifier + "-clear"
        anchors.verticalCenter: parent.verticalCenter
        visible: capture.clearable
        implicitWidth: 16
        implicitHeight: 16
        focusPolicy: Qt.TabFocus
        Accessible.name: "단축키 지우기"
        onClicked: capture.clear()

        contentItem: SystemSymbol {
            name: "xmark.circle.fill"
            size: 13
            color: Theme.inkSecondary
        }
        background: Item {
            FocusRing { shown: clearKey.visualFocus; itemRadius: 8 }
        }
    }
}
