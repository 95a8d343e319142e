// The line under the panel's input that asks once whether to suggest pasting copied text
// that holds events, with "켜기" and "나중에". It takes one line where the question fits its
// natural width, else two lines, 44 high. The two buttons are the input's last tab stops:
// the keyboard focus follows the session's stop, and their Tab, Shift-Tab and Escape go to
// the session.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The panel input's views' state, one for the panel's window.
    required property MenuBarInputState input
    readonly property bool laterHover: later.hovered
    // Everything on the line but the question: padding, mark, the least spacer, the buttons
    // and the spacing between the five.
    readonly property real fixedWidth: 20 + icon.width + 8 + enable.width + later.width + 4 * 6
    readonly property bool oneLine: questionMetrics.advanceWidth + fixedWidth <= width

    objectName: "clipboard-offer-line"
    height: oneLine ? 28 : 44
    Accessible.role: Accessible.Grouping
    Accessible.name: "클립보드 일정 제안을 켤까요?"

    InputStopControl {
        id: stops
        session: root.input.session
    }
    // The keyboard focus follows the session's stop onto either button.
    Connections {
        target: stops.session ? stops.session.field : null
        ignoreUnknownSignals: true
        function onTabStopChanged() {
            if (stops.tabStop === InputStopControl.Stop.OfferEnable) enable.forceActiveFocus()
            else if (stops.tabStop === InputStopControl.Stop.OfferLater) later.forceActiveFocus()
        }
    }
    TextMetrics {
        id: questionMetrics
        font: Theme.regular12
        text: question.text
    }

    // One of the offer's two buttons: a tab stop of the input's session, pressed by a click,
    // Space or the assistive press.
    component OfferButton: Rectangle {
        id: button

        /// An InputStopControl.Stop.
        required property int stop
        required property string label
        required property font labelFont
        required property color labelColor
        readonly property bool hovered: pointer.containsMouse

        signal activated()

        anchors.verticalCenter: parent.verticalCenter
        width: labelText.implicitWidth + 20
        height: 22
        radius: Theme.controlRadius
        antialiasing: true
        border.width: activeFocus ? 2 : 0
        border.color: root.palette.highlight
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: label
        Accessible.onPressAction: activated()

        onActiveFocusChanged: if (!activeFocus) stops.focusLost(stop)
        Keys.onTabPressed: event => event.accepted = stops.key(stop, "tab")
        Keys.onBacktabPressed: event => event.accepted = stops.key(stop, "backtab")
        Keys.onEscapePressed: event => event.accepted = stops.key(stop, "escape")
        Keys.onSpacePressed: activated()

        Text {
            id: labelText
            Accessible.ignored: true  // the button speaks its label
            anchors.centerIn: parent
            textFormat: Text.PlainText
            font: button.labelFont
            color: button.labelColor
            text: button.label
        }
        MouseArea {
            id: pointer
            anchors.fill: parent
            hoverEnabled: true
            onClicked: button.activated()
        }
    }

    PopoverBackground { anchors.fill: parent; radius: Theme.popoverRadius; fill: Theme.card }

    Row {
        id: row
        x: 10
        width: parent.width - 20
        height: parent.height
        spacing: 6

        SystemSymbol {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            name: "doc.on.clipboard"
            size: 12
            color: Theme.inkSecondary
        }
        Text {
            id: question
            objectName: "clipboard-offer-question"
            anchors.verticalCenter: parent.verticalCenter
            width: root.oneLine ? questionMetrics.advanceWidth
                                : Math.max(0, root.width - root.fixedWidth)
            textFormat: Text.PlainText
            wrapMode: root.oneLine ? Text.NoWrap : Text.Wrap
            maximumLineCount: root.oneLine ? 1 : 2
            elide: Text.ElideRight
            font: Theme.regular12
            color: Theme.ink
            text: "복사한 글에 일정이 있으면 붙여넣기를 제안할까요?"
        }
        Item {
            height: 1
            width: Math.max(8, row.width - icon.width - question.width - enable.width
                               - later.width - 4 * row.spacing)
        }
        OfferButton {
            id: enable
            objectName: "clipboard-offer-enable"
            stop: InputStopControl.Stop.OfferEnable
            label: "켜기"
            labelFont: Theme.medium12
            labelColor: Theme.onInk
            color: Theme.inkFill
            onActivated: root.input.acceptClipboardOffer()
        }
        OfferButton {
            id: later
            objectName: "clipboard-offer-later"
            stop: InputStopControl.Stop.OfferLater
            label: "나중에"
            labelFont: Theme.regular12
            labelColor: Theme.inkSecondary
            color: hovered ? Theme.hoverTint : "transparent"
            onActivated: root.input.declineClipboardOffer()
        }
    }
}
