// The "+ 장소"-style buttons of the empty fields; each opens its field's editor in its row.
import QtQuick
import Velmoran.Views

Row {
    id: root

    required property DetailViewState view

    topPadding: 4
    spacing: 10

    Repeater {
        model: root.view.body.addItems
        delegate: HoverButton {
            id: item
            required property detailAddItem modelData
            objectName: "detail-add-" + modelData.field
            height: Math.max(24, implicitHeight)
            Accessible.role: Accessible.Button
            Accessible.name: modelData.label + " 더하기"
            Accessible.ignored: !visible
            Accessible.onPressAction: root.view.addField(modelData.field)
            onClicked: root.view.addField(modelData.field)
            Text {
                height: 24
                verticalAlignment: Text.AlignVCenter
                text: "+ " + item.modelData.label
                textFormat: Text.PlainText
                font: Theme.regular12
                color: Theme.inkSecondary
            }
            DetailStopRing { stop: "add-" + item.modelData.field; currentStop: root.view.currentStop }
        }
    }
}
