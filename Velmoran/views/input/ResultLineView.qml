// The short confirmation in the preview's place after a save: a check mark in the calendar's
// colour, the sentence and its details on one line, an optional note, and the way to the
// calendar program on that day. Each new line is announced once.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The views' state whose line this is; it speaks the line.
    property InputViewState input: null
    /// The line (a shownResultLine), or null.
    property var line: null
    /// function(calendarID): the calendar's dot colour, or undefined.
    property var dotColor: null
    /// The line floats over other content and casts a shadow.
    property bool floating: false

    readonly property bool hasLine: !!line && line.shown
    readonly property bool hasNote: hasLine && line.note.length > 0
    readonly property string spoken: hasLine ? line.head + line.tail : ""
    // The token of the line last announced.
    property var announcedToken: undefined

    signal openCalendarApp()
    signal hover(bool hovering)

    objectName: "input-result-line"
    implicitHeight: hasNote ? 48 : 32
    Accessible.role: Accessible.StaticText
    Accessible.name: spoken
    // Hidden, the line and its link are out of the reader's way too.
    Accessible.ignored: !visible

    onLineChanged: announce()
    Component.onCompleted: announce()
    function announce() {
        const shown = line
        if (!shown || !shown.shown || shown.token === announcedToken) return
        announcedToken = shown.token
        if (input) input.announceResultLine(shown.head + shown.tail)
    }

    Card {
        anchors.fill: parent
        radius: Theme.popoverRadius
        shadowed: root.floating
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        onContainsMouseChanged: root.hover(containsMouse)
    }
    SystemSymbol {
        id: check
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "checkmark.circle"
        size: 13
        color: {
            const id = root.hasLine ? root.line.calendarID : ""
            const dot = id.length > 0 && root.dotColor ? root.dotColor(id) : undefined
            return dot !== undefined ? dot : Theme.inkSecondary
        }
    }
    Column {
        x: check.x + check.width + 8
        anchors.verticalCenter: parent.verticalCenter
        width: link.x - 8 - x
        spacing: 2
        Row {
            objectName: "input-result-text"
            width: parent.width
            Text {
                id: head
                width: Math.min(implicitWidth, parent.width)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.regular12
                color: Theme.ink
                text: root.hasLine ? root.line.head : ""
            }
            Text {
                width: Math.max(0, parent.width - head.width)
                visible: text.length > 0 && width > 0
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.regular12
                color: Theme.inkSecondary
                text: root.hasLine ? root.line.tail : ""
            }
        }
        Text {
            objectName: "input-result-note"
            visible: root.hasNote
            textFormat: Text.PlainText
            elide: Text.ElideRight
            width: parent.width
            font: Theme.hintFont
            color: Theme.inkSecondary
            text: root.hasNote ? root.line.note : ""
        }
    }
    Item {
        id: link
        objectName: "input-result-calendar-link"
        x: root.width - 12 - width
        anchors.verticalCenter: parent.verticalCenter
        visible: root.hasLine && root.line.showsCalendarLink
        width: visible ? linkText.implicitWidth : 0
        height: linkText.implicitHeight + 4
        Accessible.role: Accessible.Button
        Accessible.name: linkText.text
        Accessible.ignored: !visible
        Accessible.onPressAction: root.openCalendarApp()
        Text {
            id: linkText
            textFormat: Text.PlainText
            font: Theme.medium12
            color: Theme.ink
            text: "캘린더 앱에서 보기"
        }
        Rectangle {
            y: linkText.baselineOffset + 2
            width: linkText.implicitWidth
            height: 1
            color: Theme.ink
            Accessible.ignored: true
        }
        ClickGesture { onClicked: root.openCalendarApp() }
    }
}
