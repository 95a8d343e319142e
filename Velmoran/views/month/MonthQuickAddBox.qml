// The quick-add form card of the month: the shared form on the month surface, no taller than
// its host allows. It adds nothing of its own.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The month views' state.
    required property MonthViewState month
    /// The open quick add, as its layer read it; the form does not read it.
    property var quick
    /// The application state the form reads and calls.
    property AppState appState: null
    /// The greatest height the form may take.
    property real maxHeight

    implicitWidth: form.implicitWidth
    implicitHeight: form.implicitHeight
    width: implicitWidth
    height: implicitHeight

    QuickFormBox {
        id: form

        appState: root.appState
        month: root.month
        surface: QuickFormKinds.Surface.Month
        maxHeight: root.maxHeight
    }
}
