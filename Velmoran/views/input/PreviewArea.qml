// What the input session made of the typed line, under the input: the add's card with its
// notices and a save failure, the permission box, the box for a line that was not read, or
// the search answer; then, but for the answer, the key row with the save key. Content that
// replaces other content (a new content key) fades in; the same key updates in place.
import QtQuick
import Velmoran.Views

Item {
    id: root

    /// The views' state of the input whose preview this is.
    property InputViewState input: null
    property InputSession session: input ? input.session : null
    /// The preview as shown (a shownPreview).
    property var preview: null
    /// function(calendarID): the calendar's dot colour, or undefined.
    property var dotColor: null
    property real insetTop: 16
    property real insetLeading: 18
    property real insetBottom: 16
    property real insetTrailing: 18
    property real searchListMaxHeight: 330
    property AppState appState: null
    /// The window's detail card and rule editor states, for the card inside a search answer.
    property DetailViewState detail: null
    property RecurrenceViewState recurrence: null

    readonly property int kind: preview && preview.shown ? preview.kind : InputKinds.Preview.None
    readonly property int contentKey:
        InputViewRules.contentKey(kind, preview ? preview.searchReady : false)
    readonly property bool reduceMotion: AccessibilityEnvironment.systemReduceMotion
    readonly property bool hasFailure: kind === InputKinds.Preview.Add && preview.saveFailure.length > 0

    signal openSettings()

    // The preview last shown, kept while none shows: the notices and key caps it made stay as
    // they were, so that the key that empties the line and the one that types it again remake
    // none of them.
    property var keptPreview: null
    readonly property int keptKind: keptPreview ? keptPreview.kind : InputKinds.Preview.None
    function keepPreview() {
        if (!preview || !preview.shown) return
        keptPreview = preview
        const notices = preview.kind === InputKinds.Preview.Add ? Array.from(preview.notices) : []
        if (JSON.stringify(notices) === JSON.stringify(noticeTexts)) return
        shownNoticeTexts = noticeTexts
        noticeTexts = notices
    }
    // The notice lines, changed only when their texts change; a line whose text was not among
    // those shown before fades in.
    property var noticeTexts: []
    property var shownNoticeTexts: []
    onPreviewChanged: keepPreview()
    Component.onCompleted: {
        keepPreview()
        answerMade = contentKey === InputKinds.Content.Search
    }

    objectName: "preview-area"
    implicitHeight: (contentKey === InputKinds.Content.Search ? answer.implicitHeight : column.implicitHeight)
                    + insetTop + insetBottom

    // The key of the content last shown: a preview that goes for a moment between two readings
    // of the same kind comes back in place.
    property int shownKey: InputKinds.Content.None
    property bool answerMade: false
    onContentKeyChanged: {
        if (contentKey !== InputKinds.Content.None && contentKey !== InputKinds.Content.SearchWaiting)
            answerMade = contentKey === InputKinds.Content.Search
        if (contentKey === InputKinds.Content.None || contentKey === shownKey) return
        shownKey = contentKey
        fade.stop()
        if (!reduceMotion) fade.start()
    }
    NumberAnimation {
        id: fade
        target: content
        property: "opacity"
        from: 0
        to: 1
        duration: Theme.fadeDuration
        easing.type: Easing.OutQuad
    }

    Item {
        id: content
        x: root.insetLeading
        y: root.insetTop
        width: root.width - root.insetLeading - root.insetTrailing
        height: root.height - root.insetTop - root.insetBottom

        // Made once a search's answer shows and kept while the line reads nothing for a moment
        // or the next answer is awaited; let go once another kind of reading shows: every frame
        // walks the items a card holds, hidden ones too, and the answer is the largest of them.
        Loader {
            id: answer
            width: parent.width
            active: root.answerMade
            visible: root.contentKey === InputKinds.Content.Search
            sourceComponent: SearchResultView {
                width: answer.width
                session: root.session
                appState: root.appState
                detail: root.detail
                recurrence: root.recurrence
                dotColor: root.dotColor
                maxListHeight: root.searchListMaxHeight
            }
        }

        Column {
            id: column
            objectName: "input-preview"
            visible: root.contentKey !== InputKinds.Content.Search
                     && root.contentKey !== InputKinds.Content.None
            width: parent.width
            spacing: 12
            Accessible.role: Accessible.Grouping

            PreviewRowsCard {
                // Its pop-ups stand over what follows it.
                z: 1
                visible: root.kind === InputKinds.Preview.Add
                width: parent.width
                dotColor: root.dotColor
                calendarChoices: root.preview && root.kind === InputKinds.Preview.Add ? root.preview.calendarChoices : []
                calendarChoice: root.session ? root.session.rowEditor.calendarChoice : -1
                editing: root.preview ? root.preview.editing : ""
                editFailed: root.session ? root.session.rowEditor.failed : false
                input: root.input
                onOpenRow: kind => { if (root.input) root.input.openRow(kind) }
            }
            Column {
                objectName: "input-notices"
                visible: root.kind === InputKinds.Preview.Add && (notices.count > 0 || root.hasFailure)
                width: parent.width
                spacing: 4
                Repeater {
                    id: notices
                    model: root.noticeTexts
                    delegate: NoticeLine {
                        id: notice
                        required property string modelData
                        objectName: "input-notice"
                        width: parent ? parent.width : 0
                        text: modelData
                        Component.onCompleted: {
                            if (!root.reduceMotion && root.shownNoticeTexts.indexOf(modelData) < 0)
                                noticeFade.start()
                        }
                        NumberAnimation {
                            id: noticeFade
                            target: notice
                            property: "opacity"
                            from: 0
                            to: 1
                            duration: Theme.fadeDuration
                            easing.type: Easing.OutQuad
                        }
                    }
                }
                NoteView {
                    id: failure
                    objectName: "input-save-failure"
                    visible: root.hasFailure
                    level: 2
                    text: root.hasFailure ? root.preview.saveFailure : ""
                    maximumWidth: parent.width
                }
            }
            PermissionBoxView {
                visible: root.kind === InputKinds.Preview.Permission
                width: parent.width
                box: visible ? root.preview.box : "denied"
                onOpenSettings: root.openSettings()
            }
            JudgementBox {
                objectName: "input-judgement"
                visible: root.kind === InputKinds.Preview.Unknown
                         || root.kind === InputKinds.Preview.UnsupportedLanguage
                width: parent.width
                title: "무슨 일정인지 알아듣지 못했어요"
                message: InputViewRules.judgementMessage(root.kind === InputKinds.Preview.UnsupportedLanguage)
            }
            Text {
                objectName: "input-preview-hint"
                visible: root.kind === InputKinds.Preview.Add && root.preview.previewsOn
                width: parent.width
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.hintFont
                color: Theme.inkSecondary
                text: "설정에서 미리보기를 끄면 입력하자마자 바로 저장돼요."
            }
            KeyRow {
                objectName: "input-key-row"
                width: parent.width
                height: implicitHeight + 2
                hints: InputViewRules.keyHints(root.keptKind,
                                               !!root.keptPreview && root.keptPreview.editing !== "")
                saveLabel: root.preview
                           ? InputViewRules.saveLabel(root.preview.needsCalendarChoice, root.preview.editing)
                           : ""
                showsSave: !!root.preview && (root.preview.needsCalendarChoice || root.preview.canSave)
                analyzing: root.session ? root.session.modelStep.isAnalyzing : false
                onSave: if (root.input) root.input.submit()
            }
        }
    }
}
