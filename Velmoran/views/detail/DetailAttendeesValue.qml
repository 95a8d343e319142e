// The attendees: a summary that opens and closes the list, then while open the first eight
// with their marks and "외 N명" for the rest.
import QtQuick
import Velmoran.Views

Column {
    id: root

    required property DetailViewState view
    readonly property detailBodyFacts body: view.body

    spacing: 4

    HoverButton {
        objectName: "detail-attendees-toggle"
        height: Math.max(20, summary.implicitHeight)
        Accessible.role: Accessible.Button
        Accessible.name: "참석자 " + root.body.attendeeSummary
        Accessible.ignored: !visible
        Accessible.description: root.body.attendeesExpanded ? "펼침" : "접힘"
        Accessible.onPressAction: root.view.toggleAttendees()
        onClicked: root.view.toggleAttendees()
        Row {
            spacing: 4
            Text {
                id: summary
                text: root.body.attendeeSummary
                textFormat: Text.PlainText
                font: Theme.bodyFont
                color: Theme.ink
            }
            Text {
                text: root.body.attendeesExpanded ? "▾" : "▸"
                font: Theme.bodyFont
                color: Theme.inkSecondary
                Accessible.ignored: true
            }
        }
    }
    Repeater {
        model: root.body.attendeesExpanded ? root.body.attendeeRows : []
        delegate: Item {
            id: line
            required property detailAttendeeRow modelData
            objectName: "detail-attendee"
            width: root.width
            height: name.implicitHeight
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData.name + ", " + modelData.mark
            Accessible.ignored: !visible
            Text {
                id: name
                width: Math.min(implicitWidth, line.width - mark.implicitWidth - 10)
                text: line.modelData.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.bodyFont
                color: Theme.ink
                Accessible.ignored: true
            }
            Text {
                id: mark
                anchors.right: parent.right
                anchors.baseline: name.baseline
                text: line.modelData.mark
                font: Theme.regular12
                color: Theme.inkSecondary
                Accessible.ignored: true
            }
        }
    }
    Text {
        objectName: "detail-attendees-more"
        visible: root.body.attendeesExpanded && root.body.attendeesMore !== ""
        text: root.body.attendeesMore
        textFormat: Text.PlainText
        font: Theme.regular12
        color: Theme.inkSecondary
    }
}
