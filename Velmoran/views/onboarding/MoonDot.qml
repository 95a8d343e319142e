// One step's moon: a full disc, a leading half, or an empty ring.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// An OnboardingKinds.Moon.
    required property int moon
    required property color color
    required property color ring

    implicitWidth: 10
    implicitHeight: 10

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.color
        opacity: root.moon === OnboardingKinds.Moon.Full ? 1 : 0
    }
    Item {
        width: parent.width / 2
        height: parent.height
        clip: true
        opacity: root.moon === OnboardingKinds.Moon.Half ? 1 : 0

        Rectangle {
            width: root.width
            height: root.height
            radius: width / 2
            color: root.color
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 1
        border.color: root.moon === OnboardingKinds.Moon.Empty ? root.ring : root.color
        opacity: root.moon === OnboardingKinds.Moon.Full ? 0 : 1
    }
}
