// A click that tolerates a little pointer movement: it fires on release when the pointer
// moved at most 3 points, and never takes the press from the content's own handlers.
import QtQuick
import Velmoran.Views

PointHandler {
    id: handler

    signal clicked()

    property point pressedAt
    property point lastAt

    acceptedButtons: Qt.LeftButton
    onActiveChanged: {
        if (active) {
            pressedAt = point.scenePressPosition
            lastAt = point.scenePosition
        } else if (ControlRules.isClick(lastAt.x - pressedAt.x, lastAt.y - pressedAt.y)) {
            handler.clicked()
        }
    }
    onPointChanged: if (active) lastAt = point.scenePosition
}
