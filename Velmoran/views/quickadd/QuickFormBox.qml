// The quick-add form card. Stands in until the quick-add views arrive: it takes its inputs
// and draws the card at the size its rows would first give it, its content column 274 wide
// inside 13 on every side, the rows at most max(maxHeight − 120, 80) high.
import QtQuick
import Velmoran.Views

Card {
    id: root

    /// The month views' state.
    property MonthViewState month
    /// "month" or "week".
    property string surface: "month"
    /// The largest height the box may take.
    property real maxHeight
    /// The rows' natural height, until they have been measured.
    property real rowsHeight: 160

    readonly property real rowsBoxHeight: Math.min(Math.max(maxHeight - 120, 80), rowsHeight)

    objectName: surface === "month" ? "month-quick-add" : "quick-add"
    implicitWidth: 300
    implicitHeight: rowsBoxHeight + 26
    Accessible.role: Accessible.Grouping
    Accessible.name: "일정 입력"
    shadowed: false
    borderOnTop: false
}
