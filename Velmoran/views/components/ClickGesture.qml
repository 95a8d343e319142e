// A click that tolerates a little pointer movement: it fires on release when the pointer
// moved at most 3 points, and never takes the press from the content's own handlers. Watching
// without taking, it still sees presses that something over its item keeps (a pop-up, a card):
// those are not its clicks.
import QtQuick
import Velmoran.Views

PointHandler {
    id: handler

    signal clicked()

    property point pressedAt
    property point lastAt
    property bool reached

    acceptedButtons: Qt.LeftButton
    onActiveChanged: {
        if (active) {
            pressedAt = point.scenePressPosition
            lastAt = point.scenePosition
            reached = ControlRules.pressReaches(handler.parent, pressedAt)
        } else if (reached && ControlRules.isClick(lastAt.x - pressedAt.x, lastAt.y - pressedAt.y)) {
            handler.clicked()
        }
    }
    onPointChanged: if (active) lastAt = point.scenePosition
}
