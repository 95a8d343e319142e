// The small progress spinner of a sending button: eight ticks turning, 14 × 14 at 70 %.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property color color: Theme.primaryLabel

    implicitWidth: 14
    implicitHeight: 14
    Accessible.ignored: true

    Item {
        id: wheel
        anchors.fill: parent
        scale: 0.7

        Repeater {
            model: 8

            Rectangle {
                required property int index

                x: wheel.width / 2 - 1
                y: 0
                width: 2
                height: 4
                radius: 1
                color: root.color
                opacity: 0.25 + 0.75 * index / 7
                transform: Rotation {
                    origin.x: 1
                    origin.y: wheel.height / 2
                    angle: index * 45
                }
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 800
            loops: Animation.Infinite
            running: root.visible
        }
    }
}
