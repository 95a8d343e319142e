// The hint row under the add preview and the boxes: the "분석 중…" marker while the line is
// read, the key hints in order, and at the trailing end the save key. The row only draws:
// the keys are the input's, and the save key calls `save`.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The hints in order, each a keyHint (`key`, `text`).
    property var hints: []
    property string saveLabel: ""
    property bool showsSave: false
    property bool analyzing: false

    signal save()

    // The hints the key caps were made from: a new list that says the same, as each reading
    // of the line hands one, makes no key cap anew.
    property var shownHints: []
    function said(list) {
        let text = ""
        for (let i = 0; i < list.length; ++i) text += list[i].key + "\n" + list[i].text + "\n\n"
        return text
    }
    onHintsChanged: if (said(hints) !== said(shownHints)) shownHints = hints
    Component.onCompleted: shownHints = hints

    implicitHeight: Math.max(hintRow.implicitHeight, showsSave ? 32 : 0)

    Row {
        id: hintRow
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14

        Text {
            objectName: "input-analyzing"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.analyzing
            textFormat: Text.PlainText
            font: Theme.hintFont
            color: Theme.inkSecondary
            text: "분석 중…"
            Accessible.ignored: true
        }
        Repeater {
            model: root.shownHints
            delegate: Row {
                required property var modelData
                objectName: "key-hint-" + modelData.key
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                spacing: 5
                KeyCap {
                    anchors.verticalCenter: parent.verticalCenter
                    text: parent.modelData.key
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    font: Theme.hintFont
                    color: Theme.inkSecondary
                    text: parent.modelData.text
                }
            }
        }
    }

    PrimaryButton {
        id: saveKey
        objectName: "input-save"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: root.showsSave
        width: label.implicitWidth + 36
        height: 32
        radius: 7
        text: ""
        Accessible.name: root.saveLabel
        onClicked: root.save()

        Row {
            id: label
            anchors.centerIn: parent
            spacing: 8
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font: Theme.semibold13
                color: Theme.primaryLabel
                text: root.saveLabel
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: mark.implicitWidth + 10
                height: mark.implicitHeight + 2
                radius: Theme.keyCapRadius
                color: "transparent"
                border.width: 1
                border.color: Qt.alpha(Theme.primaryLabel, 0.6)
                Accessible.ignored: true
                Text {
                    id: mark
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    font: Theme.semibold11_5
                    color: Qt.alpha(Theme.primaryLabel, 0.6)
                    text: "↩"
                }
            }
        }
    }
}
