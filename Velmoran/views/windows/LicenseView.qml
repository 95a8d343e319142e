// The open-source notices window's content: the notices as selectable plain text in a
// monospaced font, a find bar over it, and the fixed two-line message when the file cannot
// be shown. `controller` is the window's LicenseWindowController.
import QtQuick
import Velmoran.Views

Rectangle {
    id: root

    property var controller: null

    color: Theme.card

    Rectangle {
        id: findBar
        objectName: "license-find-bar"
        visible: root.controller !== null && root.controller.findBarVisible
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: visible ? 36 : 0
        color: Theme.windowBackground

        Rectangle {
            anchors { fill: parent; margins: 4 }
            radius: 4
            color: Theme.card
            border.color: Theme.cardBorder
        }
        TextInput {
            id: query
            objectName: "license-find-field"
            anchors { fill: parent; leftMargin: 10; rightMargin: 10 }
            verticalAlignment: TextInput.AlignVCenter
            font: Theme.bodyFont
            color: Theme.ink
            Accessible.role: Accessible.EditableText
            // Each change finds from the start: the find is incremental.
            onTextChanged: root.findNext(false, 0)
            Keys.onReturnPressed: event => root.findNext(event.modifiers & Qt.ShiftModifier,
                                                         text.selectionEnd)
            Keys.onEscapePressed: root.controller.cancelOperation()
        }
        onVisibleChanged: if (visible) query.forceActiveFocus()
    }

    Flickable {
        id: scroller
        objectName: "license-scroll"
        visible: root.controller !== null && !root.controller.unavailable
        anchors { left: parent.left; right: parent.right; top: findBar.bottom; bottom: parent.bottom }
        contentWidth: width
        contentHeight: text.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        TextEdit {
            id: text
            objectName: "license-text"
            width: scroller.width
            readOnly: true
            selectByMouse: true
            selectByKeyboard: true
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font.family: "monospace"
            font.pixelSize: 11
            color: Theme.ink
            selectionColor: Theme.selectionFill
            selectedTextColor: Theme.ink
            leftPadding: 16
            rightPadding: 16
            topPadding: 12
            bottomPadding: 12
            text: root.controller ? root.controller.text : ""
            Accessible.name: "오픈소스 라이선스 전문"
            Keys.onEscapePressed: root.controller.cancelOperation()
        }
    }

    Column {
        objectName: "license-unavailable"
        visible: root.controller !== null && root.controller.unavailable
        anchors.centerIn: parent
        spacing: 4
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Theme.ink
            text: "이 빌드에는 라이선스 파일이 없어요."
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            font: Theme.hintFont
            color: Theme.inkSecondary
            text: "배포 빌드에는 들어 있어요."
        }
    }

    Connections {
        target: root.controller
        function onTextShown() {
            text.cursorPosition = 0
            scroller.contentY = 0
            text.forceActiveFocus()
        }
    }

    function findNext(backward, from) {
        const hit = root.controller.find(query.text, backward ? text.selectionStart : from, backward)
        if (hit.length === 2) {
            text.select(hit[0], hit[1])
            scroller.contentY = Math.max(0, Math.min(text.positionToRectangle(hit[0]).y - 40,
                                                     scroller.contentHeight - scroller.height))
        }
    }
}
