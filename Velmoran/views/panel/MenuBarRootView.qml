// The root of the panel's view tree: one column (header, input row, at most one notice
// banner, the month or week content, footer) over a background that takes stray clicks, and
// the overlay layers over the whole content in a fixed order. Its own coordinates are the
// "panel-content" space every layer shares. A layer whose condition is false is not made.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The application state.
    required property AppState appState
    /// The panel views' state over it.
    required property PanelViewState panel
    /// The month views' state over it.
    required property MonthViewState month
    /// The week views' state over it.
    required property WeekViewState week
    /// The notice banners' state.
    required property NoticeBannerState banners

    /// Last reported frame of the month grid or of the list styles' calendar.
    property rect monthGridFrame
    /// Last reported frame of the input field.
    property rect inputFrame
    readonly property real contentHeight:
        panel.contentHeight(height, panel.banner, panel.showsFirstRunLine)
    /// The height the notice banner shown takes from the content, 0 without one: the panel's
    /// window grows by it, so that a banner shortens no calendar rows.
    readonly property real bannerRoom: panel.contentHeight(10000, PanelViewState.Banner.None, false)
                                       - panel.contentHeight(10000, panel.banner, false)

    readonly property bool weekMode: panel.mode === PanelViewState.Mode.Week

    objectName: "panel-root"
    Accessible.role: Accessible.Pane

    onWidthChanged: panel.reportPanelSize(Qt.size(width, height))
    onHeightChanged: panel.reportPanelSize(Qt.size(width, height))
    Component.onCompleted: panel.reportPanelSize(Qt.size(width, height))
    // The views' states of the panel's input, its detail card and the card's rule editor: one
    // each for the window, handed down to every view that reads one.
    MenuBarInputState {
        id: inputState
        appState: root.appState
        tracksResultLine: true
    }
    DetailViewState {
        id: detailState
        appState: root.appState
    }
    RecurrenceViewState {
        id: recurrenceState
        appState: root.appState
    }

    // Every finished frame may end a month change the state is measuring.
    Connections {
        target: root.Window.window
        function onFrameSwapped() { root.panel.layoutPassed() }
    }

    Rectangle {
        objectName: "panel-background"
        anchors.fill: parent
        color: Theme.windowBackground
        MouseArea {
            anchors.fill: parent
            Accessible.ignored: true
            onClicked: root.panel.dismissOnBackgroundTap()
        }
    }

    Column {
        id: column

        x: Theme.panelInset
        y: 14
        width: root.width - 2 * Theme.panelInset
        spacing: 10

        HeaderBar {
            id: header
            width: column.width
            height: 36
            panel: root.panel
        }
        MenuBarInputField {
            id: input
            z: 1
            width: column.width
            input: inputState

            PanelFrame {
                onFrameChanged: {
                    root.panel.reportInputFrame(frame);
                    root.inputFrame = frame;
                }
            }
            MenuBarPreviewOverlay {
                y: 44
                width: input.width
                appState: root.appState
                input: inputState
                detail: detailState
                recurrence: recurrenceState
                panelHeight: root.height
            }
            Loader {
                id: completion
                active: root.panel.hasCompletion
                x: root.panel.completionX(input.width, prefix.advanceWidth)
                y: 42
                TextMetrics {
                    id: prefix
                    font: Theme.bodyFont  // the field's own font
                    text: root.panel.completionPrefix
                }
                sourceComponent: CompletionList {
                    completion: root.panel.completion
                    onPick: index => root.panel.acceptCompletion(index)
                }
            }
        }
        // Room for the first-run line, which the overlay hangs under the input row: the
        // weekday row and the week's header start under it, not beneath it.
        Item {
            objectName: "first-run-room"
            visible: root.panel.showsFirstRunLine
            width: column.width
            height: root.panel.firstRunRoom() - column.spacing
        }
        Loader {
            objectName: "banner-slot"
            active: root.panel.banner !== PanelViewState.Banner.None
            visible: active
            width: column.width
            sourceComponent: root.panel.banner === PanelViewState.Banner.Writer ? writerBanner
                           : root.panel.banner === PanelViewState.Banner.Automation ? automationNotice
                           : calendarAppNotice
        }
        Item {
            id: content
            width: column.width
            height: root.weekMode
                    ? root.panel.weekHeight(root.height, root.panel.banner, root.panel.showsFirstRunLine)
                    : monthColumn.height

            Loader {
                objectName: "week-slot"
                active: root.weekMode
                anchors.fill: parent
                // A change of clock style builds the week view anew.
                property bool clock24: root.panel.uses24Hour
                onClock24Changed: if (active) { active = false; active = Qt.binding(
                                      () => root.weekMode) }
                Component.onCompleted: setSource(Qt.resolvedUrl("../week/WeekView.qml"), {
                    appState: root.appState,
                    week: root.week,
                    month: root.month
                })
            }
            Column {
                id: monthColumn
                visible: !root.weekMode
                width: parent.width
                spacing: 10

                PanelFrame {
                    onFrameChanged: if (monthColumn.visible)
                                        root.panel.reportMonthScrollArea(frame)
                }
                WeekdayRow {
                    width: monthColumn.width
                    month: root.month
                }
                Loader {
                    objectName: "grid-slot"
                    active: !root.weekMode && root.month.monthStyle === MonthKinds.Style.Grid
                    visible: active
                    width: monthColumn.width
                    height: active ? root.contentHeight : 0
                    sourceComponent: MonthSlide {
                        panel: root.panel
                        MonthGrid {
                            anchors.fill: parent
                            month: root.month
                        }
                        PanelFrame {
                            onFrameChanged: {
                                root.monthGridFrame = frame;
                                root.panel.reportGridFrame(frame);
                            }
                        }
                    }
                }
                Loader {
                    id: listSlot
                    objectName: "list-slot"
                    active: !root.weekMode && root.month.monthStyle !== MonthKinds.Style.Grid
                    visible: active
                    width: monthColumn.width
                    height: active ? root.contentHeight : 0
                    Component.onCompleted: setSource(Qt.resolvedUrl("../month/MonthListArea.qml"),
                                                     { month: root.month })
                    Connections {
                        target: listSlot.item
                        function onCalendarFrameReported(frame) { root.monthGridFrame = frame }
                    }
                }
            }
            Loader {
                active: root.month.accessCard.shown
                anchors.fill: parent
                sourceComponent: Item {
                    PermissionCard {
                        anchors.centerIn: parent
                        month: root.month
                        width: MonthRules.permissionCardWidth(parent.width)
                    }
                }
            }
        }
        FooterBar {
            width: column.width
            height: 28
            panel: root.panel
        }
    }

    Component {
        id: writerBanner
        WriteFailureBanner { banners: root.banners }
    }
    Component {
        id: automationNotice
        AutomationNoticeBanner { banners: root.banners }
    }
    Component {
        id: calendarAppNotice
        CalendarAppNoticeBanner { banners: root.banners }
    }

    // ---- the layers, back to front ----
    MenuBarResultLineLayer {
        anchors.fill: parent
        input: inputState
        contentBottom: column.y + content.y + content.height
    }
    Loader {
        objectName: "quick-add-slot"
        anchors.fill: parent
        active: root.panel.monthQuickAddOpen
        Component.onCompleted: setSource(Qt.resolvedUrl("../month/MonthQuickAddLayer.qml"),
                                         { appState: root.appState, month: root.month })
        onLoaded: {
            item.grid = Qt.binding(() => root.monthGridFrame)
            item.inner = Qt.binding(() => Qt.rect(Theme.panelInset, 0,
                                                  width - 2 * Theme.panelInset, height))
        }
    }
    MonthDragLayer {
        anchors.fill: parent
        month: root.month
    }
    Loader {
        objectName: "confirm-slot"
        anchors.fill: parent
        active: root.month.confirm.shown
        Component.onCompleted: setSource(Qt.resolvedUrl("../month/MonthConfirmLayer.qml"),
                                         { month: root.month })
    }
    // The time pickers the card's rows hand up are drawn over the card's layer.
    TimePickerFloatingLayer {
        id: timePickers
        anchors.fill: parent
        Loader {
            objectName: "detail-slot"
            anchors.fill: parent
            active: root.panel.detailCardShown
            Component.onCompleted: setSource(Qt.resolvedUrl("../detail/DetailCardLayer.qml"),
                                             { view: detailState, recurrence: recurrenceState,
                                               pickerLayer: timePickers })
            onLoaded: item.container = Qt.binding(() => Qt.rect(0, 0, width, height))
        }
    }
    Loader {
        objectName: "day-list-slot"
        anchors.fill: parent
        active: root.panel.dayListShown
        Component.onCompleted: setSource(Qt.resolvedUrl("../input/DayListLayer.qml"),
                                         { appState: root.appState })
        onLoaded: item.container = Qt.binding(() => Qt.rect(0, 0, width, height))
    }
    Loader {
        objectName: "picker-slot"
        anchors.fill: parent
        active: root.month.picker.shown
        Component.onCompleted: setSource(Qt.resolvedUrl("../month/MonthPickerLayer.qml"),
                                         { month: root.month })
        onLoaded: {
            item.anchor = Qt.binding(() => header.titleFrame)
            item.inputFrame = Qt.binding(() => root.inputFrame)
        }
    }
    Loader {
        objectName: "legend-slot"
        anchors.fill: parent
        active: root.panel.legendOpen
        Component.onCompleted: setSource(Qt.resolvedUrl("LegendPopoverLayer.qml"),
                                         { panel: root.panel })
    }
    ResizeGrip {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        onDoubleClicked: root.panel.requestDefaultPanelSize()
    }
}
