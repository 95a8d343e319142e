// The footer while an edit has changes: the save and revert keys (not in a search answer),
// then Cancel, which leaves edit mode at once, and Save, which the model carries out.
import QtQuick
import Velmoran.Views

Item {
    id: root

    required property DetailViewState view
    property bool showsHints: true
    readonly property detailFooterFacts footer: view.footer

    implicitHeight: 28

    Row {
        objectName: "detail-key-hint"
        visible: root.showsHints
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Accessible.role: Accessible.StaticText
        Accessible.name: root.footer.saveKey + " 저장, esc 되돌리기"
        KeyHint { key: root.footer.saveKey; label: "저장" }
        KeyHint { key: "esc"; label: "되돌리기" }
    }
    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        DetailSecondaryButton {
            objectName: "detail-cancel"
            implicitWidth: implicitLabelWidth + 24
            implicitHeight: 28
            text: "취소"
            stop: "cancel"
            currentStop: root.view.currentStop
            onClicked: root.view.cancelEdit()
        }
        Item {
            width: save.width
            height: save.height
            PrimaryButton {
                id: save
                objectName: "detail-save"
                width: implicitWidth + 28
                height: 28
                text: "저장"
                font: Theme.semibold12_5
                enabled: root.footer.saveEnabled
                onClicked: root.view.save()
            }
            DetailStopRing { stop: "save"; currentStop: root.view.currentStop; ringRadius: 6 }
        }
    }
}
