// A label-and-value row: the label in its column, the value in the rest; one accessibility
// element named by the label. The value is the row's content.
import QtQuick
import Velmoran.Views

Row {
    id: root

    required property string label
    required property real labelWidth
    default property alias value: holder.data

    Accessible.role: Accessible.Grouping
    Accessible.name: label
    Accessible.ignored: !visible

    Text {
        width: root.labelWidth
        text: root.label
        textFormat: Text.PlainText
        font: Theme.regular12
        color: Theme.inkSecondary
        Accessible.ignored: true
    }
    Item {
        id: holder
        width: root.width - root.labelWidth
        height: childrenRect.height
    }
}
