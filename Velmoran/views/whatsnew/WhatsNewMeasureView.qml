// The what's-new content laid out whole, without scrolling, only to be measured: its implicit
// height is the full height of the header, the body and the footer at width 440.
import QtQuick
import Velmoran.Views

Column {
    required property whatsNewNotes notes

    width: 440

    WhatsNewHeader { notes: parent.notes }
    WhatsNewBody { notes: parent.notes }
    WhatsNewFooter { showsSiteLink: parent.notes.showsSiteLink }
}
