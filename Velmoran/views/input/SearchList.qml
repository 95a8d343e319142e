// The scrolling list of a search answer: day and group headings, event and free rows and
// no-free lines, each as tall as the items model says; only the entries in or near view are
// made, so a long answer costs what the view shows. The row under the pointer becomes the
// selection, a click chooses it, and a new selection is scrolled into view, moving as
// little as it can. Its scroll bar shows while the content is taller than the list, unless
// the host shows no scroll indicators.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

ListView {
    id: root

    /// The answer shown.
    required property SearchViewState search
    /// The largest height the list may take.
    property real maxHeight: 300
    /// function(calendarID): the calendar's dot colour, or undefined.
    property var dotColor: null
    /// The host shows no scroll indicators.
    property bool scrollerHidden: false
    readonly property string selection: search ? search.selection : ""

    objectName: "search-list"
    implicitHeight: search ? SearchViewRules.listHeight(search.items.bottoms,
                                                        search.items.contentHeight, maxHeight)
                           : 1
    height: implicitHeight
    // The items' own height: the view only estimates the entries it has not made.
    readonly property real itemsHeight: search ? search.items.contentHeight : 0
    model: search ? search.items : null
    boundsBehavior: itemsHeight > height ? Flickable.DragAndOvershootBounds
                                         : Flickable.StopAtBounds
    interactive: itemsHeight > height
    keyNavigationEnabled: false
    currentIndex: -1
    // A row scrolled out of view takes the next one's data rather than being made anew.
    reuseItems: true
    clip: true
    T.ScrollBar.vertical: ListScrollBar {
        objectName: "search-list-scroller"
        hidden: root.scrollerHidden
    }

    onSelectionChanged: {
        if (!search || selection === "") return
        const index = search.items.indexOf(selection)
        if (index >= 0) positionViewAtIndex(index, ListView.Contain)
    }

    delegate: Loader {
        id: entry
        required property int index
        required property int kind
        required property string text
        required property string rowID
        required property string time
        required property string title
        required property string period
        required property string calendarName
        required property string calendarID
        required property string length
        required property string label
        required property bool first
        required property real itemHeight
        // Only the rows that gain or lose the selection hear of its move.
        required property bool selected

        readonly property bool isRow: kind === SearchItemsModel.Kind.Event
                                      || kind === SearchItemsModel.Kind.Free

        width: root.width
        height: itemHeight
        sourceComponent: kind === SearchItemsModel.Kind.Event ? eventRow
                       : kind === SearchItemsModel.Kind.Free ? freeRow
                       : kind === SearchItemsModel.Kind.NoFree ? noFreeLine : heading

        HoverHandler {
            enabled: entry.isRow
            onPointChanged: if (hovered) root.search.hoverRow(entry.rowID)
        }
        ClickGesture {
            enabled: entry.isRow
            onClicked: root.search.chooseRow(entry.rowID)
        }

        Component {
            id: eventRow
            SearchEventRowView {
                rowID: entry.rowID
                time: entry.time
                widestTime: root.search.items.widestTime
                label: entry.label
                selected: entry.selected
                title: entry.title
                period: entry.period
                calendarName: entry.calendarName
                calendarID: entry.calendarID
                dotColor: root.dotColor ? root.dotColor(entry.calendarID) : undefined
            }
        }
        Component {
            id: freeRow
            SearchFreeRowView {
                rowID: entry.rowID
                time: entry.time
                widestTime: root.search.items.widestTime
                label: entry.label
                selected: entry.selected
                length: entry.length
            }
        }
        Component {
            id: noFreeLine
            Item {
                Text {
                    x: 12
                    width: parent.width - 24
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font: Theme.hintFont
                    color: Theme.inkSecondary
                    text: entry.text
                }
            }
        }
        Component {
            id: heading
            Item {
                Text {
                    x: 4
                    y: entry.kind === SearchItemsModel.Kind.DateHeader && !entry.first ? 8 : 0
                    textFormat: Text.PlainText
                    font: entry.kind === SearchItemsModel.Kind.DateHeader ? Theme.semibold11_5 : Theme.hintFont
                    color: Theme.inkSecondary
                    text: entry.text
                    Accessible.role: entry.kind === SearchItemsModel.Kind.DateHeader ? Accessible.Heading
                                                                 : Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
