// The open-at-login switch: on while the app starts at login or waits for approval; a toggle
// asks the system again every time.
import QtQuick
import Velmoran.Views

SettingsSwitch {
    id: root

    required property SettingsViewState settings
    required property string identifier

    objectName: identifier
    value: settings.loginSwitchOn
    Accessible.name: "로그인할 때 열기"
    onToggledTo: on => settings.setLoginItem(on)
}
