// A small explanatory text under a row; it wraps, its height never cut.
import QtQuick
import Velmoran.Views

Text {
    width: parent ? parent.width : implicitWidth
    textFormat: Text.PlainText
    wrapMode: Text.WordWrap
    font: Theme.hintFont
    color: Theme.inkSecondary
}
