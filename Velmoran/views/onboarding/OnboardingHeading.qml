// A step's heading: the title, its lines and the footnote, centred line by line.
import QtQuick
import Velmoran.Views

Column {
    id: root

    required property onboardingHeading texts

    readonly property color lineColor: texts.onInk
        ? Qt.rgba(Theme.moonlight.r, Theme.moonlight.g, Theme.moonlight.b, 0.72)
        : Theme.inkSecondary

    spacing: 10

    Text {
        objectName: "onboarding-quaymark"
        width: root.width
        visible: root.texts.showsQuaymark
        text: "Quaymark · 한 줄 일정"
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        font: Theme.semibold11
        color: Theme.inkSecondary
    }
    Text {
        objectName: "onboarding-title"
        width: root.width
        text: root.texts.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 22
        font.weight: Font.DemiBold
        color: root.texts.onInk ? Theme.moonlight : Theme.ink
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Repeater {
        model: root.texts.lines
        delegate: Text {
            required property string modelData
            width: root.width
            text: modelData
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 14
            color: root.lineColor
        }
    }
    Text {
        objectName: "onboarding-footnote"
        width: root.width
        visible: root.texts.footnote !== ""
        text: root.texts.footnote
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font: Theme.regular12
        color: root.lineColor
    }
}
