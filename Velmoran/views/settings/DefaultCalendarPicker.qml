// The default-calendar row's pop-up: the writable calendars of the application state, the
// stored default selected, and a pick stored as the new default.
import QtQuick
import Velmoran.Views

DefaultCalendarPopup {
    id: root

    required property AppState appState
    readonly property DefaultCalendarChoice choice: DefaultCalendarChoice {
        appState: root.appState
        dark: Theme.dark
    }

    entries: choice.entries
    selectedID: choice.selectedID
    label: "기본 캘린더"
    onPicked: id => root.choice.choose(id)
}
