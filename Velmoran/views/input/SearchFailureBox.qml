// The box of a search that could not read the calendars, with its retry button.
import QtQuick
import Velmoran.Views

MessageBox {
    id: root

    signal retry()

    objectName: "search-failure"
    title: "일정을 불러오지 못했어요"
    message: "잠시 뒤 다시 시도해 주세요."

    PrimaryButton {
        objectName: "search-retry"
        width: implicitWidth + 24
        height: 28
        radius: Theme.controlRadius
        font: Theme.timeDigitsFont
        text: "다시 시도"
        onClicked: root.retry()
    }
}
