// One row of the quick-add form: its label, the content the box hands it, the revert button
// while the row is fixed by hand, and its notes; on the warm fill while it holds an error.
// It keeps nothing: every click goes to the form's state.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

Item {
    id: root

    required property QuickFormViewState quick
    required property quickFormRow row
    /// What the row shows beside its label.
    property Component content: null
    /// What the row made of `content`.
    readonly property Item shownContent: content.item

    objectName: "quick-form-" + row.name
    implicitWidth: 274
    implicitHeight: Math.max(40, column.implicitHeight)
    Accessible.role: Accessible.Grouping
    Accessible.name: row.label

    Rectangle {
        anchors.fill: parent
        color: root.row.hasError ? Theme.warningFill : "transparent"
    }
    Text {
        x: 14
        width: 56
        height: 40
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        font: Theme.regular12
        color: Theme.inkSecondary
        text: root.row.label
        Accessible.ignored: true
    }
    Column {
        id: column
        x: 70
        width: root.width - 84
        spacing: 2
        bottomPadding: root.row.notes.length > 0 ? 6 : 0

        Row {
            spacing: 4
            Loader {
                id: content
                width: column.width - 28
                height: Math.max(40, item ? item.implicitHeight : 0)
                sourceComponent: root.content
            }
            T.Button {
                objectName: "quick-form-revert-" + root.row.name
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                opacity: root.row.locked ? 1 : 0
                enabled: root.row.locked
                Accessible.ignored: !root.row.locked
                Accessible.name: root.row.label + ", 직접 고침, 글에서 다시 읽기"
                hoverEnabled: true
                HelpTip { text: "글에서 다시 읽기" }
                contentItem: SystemSymbol {
                    name: "arrow.uturn.backward"
                    size: 11
                    color: Theme.inkSecondary
                }
                background: null
                onClicked: root.quick.unlockRow(root.row.name)
            }
        }
        Repeater {
            model: root.row.notes
            delegate: NoteView {
                required property var modelData
                level: modelData.level
                text: modelData.text
                maximumWidth: column.width
            }
        }
    }
}
