// The headline of a search answer and, under it, the waiting row or the model's summary with
// its footer, on the summary fill.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

Item {
    id: root

    required property SearchViewState search

    readonly property string footer: "로컬 모델로 요약 · 온디바이스"

    objectName: "search-summary-box"
    implicitHeight: column.implicitHeight + 24

    Rectangle {
        anchors.fill: parent
        radius: Theme.cardRadius
        antialiasing: true
        color: Theme.summaryFill
    }
    Column {
        id: column
        x: 14
        y: 12
        width: root.width - 28
        spacing: 4

        Text {
            objectName: "search-fixed"
            width: parent.width
            textFormat: Text.StyledText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Theme.summaryHeadlineFont
            color: Theme.ink
            text: root.search ? root.search.headlineText : ""
        }
        Row {
            objectName: "search-summary-waiting"
            visible: root.search && root.search.summary === SearchViewState.Summary.Waiting
            height: 18
            spacing: 6
            T.BusyIndicator {
                id: busy
                anchors.verticalCenter: parent.verticalCenter
                width: 11
                height: 11
                running: parent.visible
                contentItem: Item {
                    // Two opposite dots going round: the waiting mark at its smallest size.
                    RotationAnimator on rotation {
                        running: busy.running && !AccessibilityEnvironment.systemReduceMotion
                        from: 0
                        to: 360
                        duration: 900
                        loops: Animation.Infinite
                    }
                    Repeater {
                        model: 2
                        Rectangle {
                            required property int index
                            x: 4
                            y: index * 8
                            width: 3
                            height: 3
                            radius: 1.5
                            color: Theme.inkMuted
                        }
                    }
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font: Theme.hintFont
                color: Theme.inkMuted
                text: "요약을 만드는 중…"
            }
        }
        Text {
            objectName: "search-summary"
            visible: root.search && root.search.summary === SearchViewState.Summary.Ready
            width: parent.width
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Theme.bodyFont
            color: Theme.ink
            text: root.search ? root.search.summaryText : ""
        }
        Text {
            objectName: "search-summary-footer"
            readonly property bool oneLine:
                SearchViewRules.fits(root.footer, Theme.hintFont, parent.width)
            visible: root.search && root.search.summary === SearchViewState.Summary.Ready
            textFormat: Text.PlainText
            font: Theme.hintFont
            color: Theme.inkMuted
            text: oneLine ? root.footer : "로컬 모델로 요약\n온디바이스"
            Accessible.name: root.footer
        }
    }
}
