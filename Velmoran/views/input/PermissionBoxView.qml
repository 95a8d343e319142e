// Why the typed line cannot be saved or searched for lack of calendar access, and, where the
// user can change it, the way to the system's settings.
import QtQuick
import Velmoran.Views

MessageBox {
    id: root

    /// The access problem by its raw name ("denied", "restricted", …).
    property string box: "denied"

    signal openSettings()

    objectName: "input-permission"
    title: InputViewRules.permissionTitle(box)
    message: InputViewRules.permissionMessage(box)

    PrimaryButton {
        objectName: "input-open-settings"
        visible: InputViewRules.permissionOffersSettings(root.box)
        width: visible ? implicitWidth + 24 : 0
        height: visible ? 28 : 0
        radius: Theme.controlRadius
        font: Theme.medium12_5
        text: "시스템 설정 열기"
        onClicked: root.openSettings()
    }
}
