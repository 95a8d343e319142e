// The what's-new window's content at its measured height: the header, the releases in a body
// that alone scrolls, and the footer. Links go through the filter: only an https address
// reaches `open`.
import QtQuick
import QtQuick.Templates as T
import Velmoran.Views

Rectangle {
    id: root

    required property whatsNewNotes notes
    property real contentHeight: 0

    signal confirm()
    signal open(url link)

    function follow(link) {
        if (WhatsNewLinkFilter.opens(link)) root.open(link)
    }

    objectName: "whats-new-window-root"
    implicitWidth: 440
    implicitHeight: contentHeight
    color: Theme.windowBackground
    Accessible.role: Accessible.Pane

    WhatsNewHeader {
        id: header
        notes: root.notes
    }
    Flickable {
        id: scroller
        objectName: "whats-new-body"
        y: header.height
        width: 440
        height: Math.max(0, root.contentHeight - header.height - footer.height)
        clip: true
        contentWidth: width
        contentHeight: body.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        T.ScrollBar.vertical: SettingsScrollBar {}

        WhatsNewBody {
            id: body
            notes: root.notes
            onLinkActivated: link => root.follow(link)
        }
    }
    WhatsNewFooter {
        id: footer
        y: root.contentHeight - height
        showsSiteLink: root.notes.showsSiteLink
        onConfirm: root.confirm()
        onOpenReleases: root.follow(WhatsNewLinkFilter.releasesUrl)
    }
}
