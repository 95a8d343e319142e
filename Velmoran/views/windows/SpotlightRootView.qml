// The floating input window's content: one card, the input row on top and one lower section
// (the saved-event line, the previews-off line, or the preview and search area), inside the
// window's margins. It reports the card's height to its window and, through `autoClose`,
// closes the window two seconds after a save.
//
// The owner binds what the floating window's input session shows (`text`, `greeting`, …)
// and handles the signals; the view owns no model.
import QtQuick
import Velmoran.Views

Item {
    id: root

    property var appState: null
    property var session: null
    property real marginTop: 32
    property real marginLeading: 52
    property real marginBottom: 80
    property real marginTrailing: 52
    /// The close-after-save timer (SpotlightAutoClose), when the owner gives one.
    property var autoClose: null

    // ---- What the session shows ----
    property string text: ""
    property int cursor: 0
    property int focusToken: 0
    property string greeting: ""
    property bool showsSearch: false
    property bool modelAvailable: false
    property bool isAnalyzing: false
    /// Waiting pasted lines that are not blank.
    property int pastedLineCount: 0
    property var resultLine: null
    property int resultToken: 0
    property bool previewSuppressed: false
    property var preview: null
    property real previewExtraHeight: 0
    property var completion: null
    /// Where the completion's "#" starts in `text`, in UTF-16 units.
    property int completionLocation: 0
    property var hiddenCalendarIDs: []
    property var dotColor: null
    property var keyHandler: null
    property var pasteHandler: null

    // ---- View state ----
    property bool hoveringResult: false
    property real previewHeight: 0
    readonly property real cardHeight: SpotlightRules.cardHeight(previewHeight, previewExtraHeight)
    readonly property real completionX: SpotlightRules.completionX(hashMetrics.advanceWidth)

    /// The card's height, once at first and on every change.
    signal heightReported(real height)
    signal edited(string text, int caret, bool composing)
    signal selectionMoved(int caret)
    signal fieldClicked()
    signal completionPicked(int index)
    signal openCalendarApp()
    signal openSettings(string via)
    signal openPrivacySettings()

    objectName: "spotlight-root"
    Accessible.role: Accessible.Grouping

    onCardHeightChanged: heightReported(cardHeight)
    Component.onCompleted: heightReported(cardHeight)

    Binding { target: root.autoClose; property: "resultToken"; value: root.resultToken; when: root.autoClose !== null }
    Binding { target: root.autoClose; property: "lineShown"; value: root.resultLine !== null && root.preview === null; when: root.autoClose !== null }
    Binding { target: root.autoClose; property: "hovering"; value: root.hoveringResult; when: root.autoClose !== null }

    TextMetrics {
        id: hashMetrics
        font: fieldFont
        text: root.text.substring(0, Math.min(root.completionLocation, root.text.length))
    }
    readonly property font fieldFont: Qt.font({ family: Theme.inputFont.family, pixelSize: 19, weight: Font.Medium })

    // The card's shadow, behind everything.
    Rectangle {
        x: card.x
        y: card.y + 22
        width: card.width
        height: card.height - root.overflowPadding
        radius: 14
        color: Theme.windowShadow
        Accessible.ignored: true
    }
    readonly property real overflowPadding: SpotlightRules.overflow(previewExtraHeight)

    Item {
        id: card
        objectName: "spotlight-card"
        x: root.marginLeading
        y: root.marginTop
        width: 600
        height: root.cardHeight

        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: parent.height - root.overflowPadding
            radius: 14
            color: Theme.windowBackground
            border.color: Theme.windowBorder
            border.width: 1
        }

        Column {
            x: 1
            y: 1
            width: 598

            Item {
                id: inputRow
                objectName: "spotlight-input-row"
                width: parent.width
                height: 58

                AnalysisFieldBackground {
                    anchors.fill: parent
                    anchors.margins: 6
                    radius: 8
                    active: root.isAnalyzing
                }

                Row {
                    anchors.fill: parent
                    anchors.leftMargin: 18
                    anchors.rightMargin: 18
                    spacing: 12

                    SystemSymbol {
                        objectName: "spotlight-icon"
                        anchors.verticalCenter: parent.verticalCenter
                        name: root.showsSearch ? "magnifyingglass" : "plus.circle"
                        size: 20
                        color: Theme.inkSecondary
                    }

                    Item {
                        width: parent.width - 32 - (chip.visible ? chip.width + 12 : 0)
                               - (badges.width > 0 ? badges.width + 12 : 0)
                        height: parent.height

                        Text {
                            objectName: "spotlight-greeting"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            visible: root.text.length === 0
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: root.fieldFont
                            color: Theme.inkSecondary
                            text: root.greeting
                        }

                        KeyTextField {
                            id: field
                            objectName: "spotlight-input"
                            anchors.fill: parent
                            font: root.fieldFont
                            text: root.text
                            cursor: root.cursor
                            focusToken: root.focusToken
                            accessibilityLabel: root.pastedLineCount > 0
                                ? "일정 입력, 붙인 글 " + (root.pastedLineCount + 1) + "줄"
                                : "일정 입력"
                            keyHandler: root.keyHandler
                            pasteHandler: root.pasteHandler
                            onEdited: (text, caret, composing) => root.edited(text, caret, composing)
                            onSelectionMoved: caret => root.selectionMoved(caret)
                        }
                        TapHandler {
                            gesturePolicy: TapHandler.DragThreshold
                            grabPermissions: PointerHandler.ApprovesTakeOverByAnything
                            onTapped: root.fieldClicked()
                        }
                    }

                    PasteChip {
                        id: chip
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.pastedLineCount > 0
                        session: root.session
                        count: root.pastedLineCount
                    }

                    Item {
                        id: badges
                        anchors.verticalCenter: parent.verticalCenter
                        width: root.showsSearch ? search.implicitWidth
                                                : (root.modelAvailable ? onDevice.implicitWidth : 0)
                        height: 20
                        SearchBadge { id: search; visible: root.showsSearch }
                        OnDeviceBadge { id: onDevice; visible: !root.showsSearch && root.modelAvailable }
                    }
                }

                AnalysisFieldBorder {
                    anchors.margins: 6
                    radius: 8
                    normalColor: "transparent"
                    active: root.isAnalyzing
                }
            }

            AnimatedHeight {
                id: lower
                width: parent.width
                overflowBelow: root.previewExtraHeight
                onNaturalHeightReported: height => root.previewHeight = height

                Column {
                    width: lower.width

                    Rectangle {
                        objectName: "spotlight-divider"
                        visible: resultSection.visible || offSection.visible || previewSection.visible
                        width: parent.width
                        height: 1
                        color: Theme.hairline
                    }
                    Item {
                        id: resultSection
                        visible: root.preview === null && root.resultLine !== null
                        width: parent.width
                        height: visible ? resultView.implicitHeight + 24 : 0
                        ResultLineView {
                            id: resultView
                            x: 18
                            y: 12
                            width: parent.width - 36
                            line: root.resultLine
                            dotColor: root.dotColor
                            floating: false
                            onOpenCalendarApp: root.openCalendarApp()
                            onHover: hovering => root.hoveringResult = hovering
                        }
                    }
                    Item {
                        id: offSection
                        visible: !resultSection.visible && root.previewSuppressed
                        width: parent.width
                        height: visible ? 32 : 0
                        PreviewOffLine {
                            x: 18
                            width: parent.width - 36
                            onOpenSettings: root.openSettings("previewLine")
                        }
                    }
                    PreviewArea {
                        id: previewSection
                        visible: !resultSection.visible && !offSection.visible && root.preview !== null
                        width: parent.width
                        height: visible ? implicitHeight : 0
                        session: root.session
                        preview: root.preview
                        dotColor: root.dotColor
                        searchListMaxHeight: 330
                        app: root.appState
                        onOpenSettings: root.openPrivacySettings()
                    }
                }
            }
        }

        CompletionList {
            objectName: "spotlight-completion"
            visible: root.completion !== null
            x: root.completionX
            y: 51
            completion: root.completion
            dotColor: root.dotColor
            hidden: root.hiddenCalendarIDs
            onPick: index => root.completionPicked(index)
        }
    }
}
