// The month picker's card: the year with its previous and next buttons, over either the
// twelve months of the year or a page of twelve years.
import QtQuick
import Velmoran.Views

Card {
    id: root

    /// The month views' state.
    required property MonthViewState month
    readonly property var picker: month ? month.picker : ({})
    readonly property bool showsYears: picker.showsYears === true

    objectName: "month-picker"
    width: 232
    height: 186
    Accessible.role: Accessible.Grouping
    Accessible.name: "달 고르기"
    borderOnTop: false

    PopupPressCatcher {}

    Item {
        id: header
        x: 10
        y: 10
        width: 212
        height: 28

        HoverButton {
            objectName: "month-picker-prev"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            enabled: root.picker.canPrevious === true
            Accessible.name: "이전 해"
            Accessible.role: Accessible.Button
            onClicked: root.month.stepPicker(-1)
            SystemSymbol {
                anchors.centerIn: parent
                name: "chevron.left"
                size: 11
                color: Theme.ink
            }
        }
        HoverButton {
            objectName: "month-picker-year"
            anchors.centerIn: parent
            width: yearText.implicitWidth + 12
            height: 24
            Accessible.name: root.showsYears ? "연도 고르기" : root.picker.year + "년"
            Accessible.role: Accessible.Button
            onClicked: root.month.toggleYears()
            Text {
                id: yearText
                anchors.centerIn: parent
                text: root.picker.yearText ?? ""
                textFormat: Text.PlainText
                font.family: Theme.regular13Digits.family
                font.pointSize: Theme.bold13.pointSize
                font.weight: Font.Bold
                color: Theme.ink
                Accessible.ignored: true
            }
        }
        HoverButton {
            objectName: "month-picker-next"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            enabled: root.picker.canNext === true
            Accessible.name: "다음 해"
            Accessible.role: Accessible.Button
            onClicked: root.month.stepPicker(1)
            SystemSymbol {
                anchors.centerIn: parent
                name: "chevron.right"
                size: 11
                color: Theme.ink
            }
        }
    }

    Grid {
        objectName: "month-picker-months"
        x: 16
        y: 44
        columns: 3
        spacing: 4
        opacity: root.showsYears ? 0 : 1
        enabled: !root.showsYears
        visible: true
        Repeater {
            model: 12
            MonthPickerCell {
                required property int index
                month: root.month
                monthNumber: index + 1
                Accessible.ignored: root.showsYears
            }
        }
    }
    Grid {
        objectName: "month-picker-years"
        x: 16
        y: 44
        columns: 3
        spacing: 4
        opacity: root.showsYears ? 1 : 0
        enabled: root.showsYears
        Repeater {
            model: 12
            Item {
                id: slot

                required property int index
                readonly property var years: root.picker.pageYears ?? []
                readonly property int year: index < years.length ? years[index] : 0
                readonly property bool selected: year === root.picker.year

                width: 64
                height: 30
                Accessible.ignored: !root.showsYears || year === 0

                HoverButton {
                    objectName: "month-picker-year-" + slot.year
                    anchors.fill: parent
                    implicitWidth: 64
                    implicitHeight: 30
                    visible: slot.year !== 0
                    Accessible.name: slot.year + "년"
                    Accessible.role: Accessible.Button
                    onClicked: root.month.chooseYear(slot.year)
                    Rectangle {
                        anchors.fill: parent
                        radius: Theme.controlRadius
                        color: Theme.inkFill
                        opacity: slot.selected ? 1 : 0
                    }
                    Text {
                        anchors.centerIn: parent
                        text: String(slot.year)
                        textFormat: Text.PlainText
                        font.family: Theme.regular13Digits.family
                        font.pointSize: Theme.medium12_5.pointSize
                        font.weight: slot.selected ? Font.DemiBold : Font.Medium
                        color: slot.selected ? Theme.onInk : Theme.ink
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
