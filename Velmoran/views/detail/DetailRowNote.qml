// One note under a row: "info" without a symbol, "guess" with a question mark, "warning" with
// the warning triangle in the warning colour and its text in the primary colour.
import QtQuick
import Velmoran.Views

DetailIconLine {
    property string level: "info"

    icon: level === "guess" ? "questionmark.circle"
        : level === "warning" ? "exclamationmark.triangle.fill" : ""
    iconColor: level === "warning" ? Theme.warning : Theme.inkSecondary
    textColor: level === "warning" ? Theme.ink : Theme.inkSecondary
}
