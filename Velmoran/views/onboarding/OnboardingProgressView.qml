// The guide's progress: four moons and the step counter, read as one element.
import QtQuick
import Velmoran.Views

Row {
    id: root

    /// Each dot's moon, an OnboardingKinds.Moon.
    required property list<int> moons
    required property string counter
    required property string label
    property bool onInk: false

    readonly property color dim: onInk
        ? Qt.rgba(Theme.moonlight.r, Theme.moonlight.g, Theme.moonlight.b, 0.72) : Theme.inkSecondary

    objectName: "onboarding-progress"
    spacing: 10
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Repeater {
            model: root.moons
            delegate: MoonDot {
                required property int modelData
                moon: modelData
                color: root.onInk ? Theme.moonlight : Theme.ink
                ring: root.dim
            }
        }
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.counter
        textFormat: Text.PlainText
        font: Theme.regular12
        color: root.dim
        Accessible.ignored: true
    }
}
