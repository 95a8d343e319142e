// The floating input window's content: one card, the input row on top and one lower section
// (the saved-event line, the previews-off line, or the preview and search area), inside the
// window's margins. It reports the card's height to its window, and its input state closes
// the window two seconds after a save.
//
// Everything shown comes from the floating window's input session through `input`, and every
// edit, key and click goes back to it; the view owns no model.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The application state.
    property AppState appState: null
    /// The floating window's input session (the state's own when not given).
    property InputSession session: input.session
    property real marginTop: 32
    property real marginLeading: 52
    property real marginBottom: 80
    property real marginTrailing: 52
    readonly property SpotlightInputState input: inputState

    // ---- View state ----
    /// The pointer rests on the saved-event line.
    property alias hoveringResult: inputState.hovering
    property real previewHeight: 0
    readonly property string text: session ? session.field.text : ""
    readonly property real previewExtraHeight: session ? session.previewExtraHeight : 0
    readonly property bool showsSearch: input.showsSearch
    readonly property bool showsModelBadge:
        !showsSearch && (session ? session.modelStep.modelAvailable : false)
    readonly property bool resultShown: input.resultLine.shown
    readonly property bool previewShown: input.preview.shown
    readonly property bool hasCompletion: session ? session.hasCompletion : false
    readonly property var dotColor: calendarID => input.dotColor(calendarID, Theme.dark)
    readonly property real cardHeight: SpotlightRules.cardHeight(previewHeight, previewExtraHeight)
    readonly property real completionX: SpotlightRules.completionX(hashMetrics.advanceWidth)

    /// The card's height, once at first and on every change.
    signal heightReported(real height)

    objectName: "spotlight-root"
    Accessible.role: Accessible.Grouping

    SpotlightInputState {
        id: inputState
        appState: root.appState
    }
    // The card of an event opened from a search answer, and its rule editor: one each for the
    // window, handed down to the answer that shows the card.
    DetailViewState {
        id: detailState
        appState: root.appState
    }
    RecurrenceViewState {
        id: recurrenceState
        appState: root.appState
    }

    onCardHeightChanged: heightReported(cardHeight)
    Component.onCompleted: heightReported(cardHeight)

    TextMetrics {
        id: hashMetrics
        font: fieldFont
        text: root.text.substring(0, Math.min(root.session ? root.session.completionLocation : 0, root.text.length))
    }
    readonly property font fieldFont: Qt.font({ family: Theme.inputFont.family, pixelSize: 19, weight: Font.Medium })

    // The card's shadow, behind everything: blurred by 30, 22 points down.
    SoftShadow {
        x: card.x
        y: card.y
        width: card.width
        height: root.drawnHeight
        color: Theme.windowShadow
        radius: 14
        blur: 30
        offsetY: 22
    }
    readonly property real overflowPadding: SpotlightRules.overflow(previewExtraHeight)
    // The card as drawn: its fill, border and shadow follow the lower section's spring, while
    // the window sizes itself to the target height reported above.
    readonly property real drawnHeight: inputRow.height + lower.height + 2

    Item {
        id: card
        objectName: "spotlight-card"
        x: root.marginLeading
        y: root.marginTop
        width: 600
        height: root.cardHeight

        Rectangle {
            objectName: "spotlight-card-fill"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: root.drawnHeight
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
                    radius: Theme.popoverRadius
                    active: root.session ? root.session.modelStep.isAnalyzing : false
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

                        InputLine {
                            anchors.fill: parent
                            input: root.input
                            session: root.session
                            font: root.fieldFont
                            greetingShown: root.text.length === 0
                            fieldName: "spotlight-input"
                            greetingName: "spotlight-greeting"
                        }
                    }

                    PasteChip {
                        id: chip
                        anchors.verticalCenter: parent.verticalCenter
                        visible: count >= 1
                        session: root.session
                    }

                    Item {
                        id: badges
                        anchors.verticalCenter: parent.verticalCenter
                        width: root.showsSearch ? search.implicitWidth
                                                : (root.showsModelBadge ? onDevice.implicitWidth : 0)
                        height: 20
                        SearchBadge { id: search; visible: root.showsSearch }
                        OnDeviceBadge { id: onDevice; visible: root.showsModelBadge }
                    }
                }

                AnalysisFieldBorder {
                    anchors.margins: 6
                    radius: Theme.popoverRadius
                    normalColor: "transparent"
                    active: root.session ? root.session.modelStep.isAnalyzing : false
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
                        visible: !root.previewShown && root.resultShown
                        width: parent.width
                        height: visible ? resultView.implicitHeight + 24 : 0
                        ResultLineView {
                            id: resultView
                            x: 18
                            y: 12
                            width: parent.width - 36
                            input: root.input
                            line: root.resultShown ? root.input.resultLine : null
                            dotColor: root.dotColor
                            floating: false
                            onOpenCalendarApp: root.input.openResultCalendarApp()
                            onHover: hovering => root.hoveringResult = hovering
                        }
                    }
                    Item {
                        id: offSection
                        visible: !resultSection.visible && root.input.previewSuppressed
                        width: parent.width
                        height: visible ? 32 : 0
                        PreviewOffLine {
                            x: 18
                            width: parent.width - 36
                            onOpenSettings: root.input.openPreviewSettings()
                        }
                    }
                    PreviewArea {
                        id: previewSection
                        visible: !resultSection.visible && !offSection.visible && root.previewShown
                        width: parent.width
                        height: visible ? implicitHeight : 0
                        input: root.input
                        session: root.session
                        preview: root.previewShown ? root.input.preview : null
                        dotColor: root.dotColor
                        searchListMaxHeight: 330
                        appState: root.appState
                        detail: detailState
                        recurrence: recurrenceState
                        onOpenSettings: root.input.openPrivacySettings()
                    }
                }
            }
        }

        CompletionList {
            objectName: "spotlight-completion"
            visible: root.hasCompletion
            x: root.completionX
            y: 51
            completion: root.hasCompletion ? root.input.completion : null
            dotColor: root.dotColor
            onPick: index => root.input.acceptCompletion(index)
        }
    }
}
