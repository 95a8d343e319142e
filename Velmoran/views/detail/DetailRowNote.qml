// One note under a row: Info without a symbol, Guess with a question mark, Warning with the
// warning triangle in the warning colour and its text in the primary colour.
import QtQuick
import Velmoran.Views

DetailIconLine {
    /// A DetailKinds.NoteLevel.
    property int level: DetailKinds.NoteLevel.Info
    readonly property bool warning: level === DetailKinds.NoteLevel.Warning

    icon: level === DetailKinds.NoteLevel.Guess ? "questionmark.circle"
        : warning ? "exclamationmark.triangle.fill" : ""
    iconColor: warning ? Theme.warning : Theme.inkSecondary
    textColor: warning ? Theme.ink : Theme.inkSecondary
}
