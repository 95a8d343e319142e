// A global hot key's recorder: a field that shows the stored combination and records a new
// one while it holds the keyboard (a click, or Tab), and a button that clears the key. Its
// state says what the field shows, its capturing item records; the settings model validates
// and stores.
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
    readonly property alias recorder: recorder
    readonly property font struckFont: Qt.font({ family: Theme.medium12.family,
                                                 pointSize: Theme.medium12.pointSize,
                                                 weight: Theme.medium12.weight,
                                                 strikeout: true })

    objectName: identifier
    spacing: 4
    Accessible.role: Accessible.Grouping
    Accessible.name: recorder.label

    HotKeyRecorderState {
        id: recorder
        appState: root.appState
        target: root.target
    }

    Rectangle {
        objectName: root.identifier + "-field"
        // Wide enough for the prompt and any combination, never less than the usual 120.
        width: Math.max(120, Math.ceil(fieldText.implicitWidth) + 12)
        height: 22
        radius: 4
        color: Theme.controlFill
        border.width: recorder.recording ? 2 : 0
        border.color: Theme.inkFill

        HotKeyCaptureItem {
            id: capture
            anchors.fill: parent
            recorder: recorder
            Accessible.role: Accessible.EditableText
            Accessible.name: recorder.label
        }
        Text {
            id: fieldText
            objectName: root.identifier + "-text"
            anchors.verticalCenter: parent.verticalCenter
            x: 6
            width: parent.width - 12
            text: recorder.fieldText
            textFormat: Text.PlainText
            font: recorder.struck ? root.struckFont : Theme.medium12
            color: recorder.dimmed ? Theme.inkSecondary : Theme.ink
            elide: Text.ElideRight
        }
    }
    T.Button {
        id: clearKey
        objectName: root.identifier + "-clear"
        anchors.verticalCenter: parent.verticalCenter
        visible: recorder.clearable
        implicitWidth: 16
        implicitHeight: 16
        focusPolicy: Qt.TabFocus
        Accessible.name: "단축키 지우기"
        onClicked: recorder.clear()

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
