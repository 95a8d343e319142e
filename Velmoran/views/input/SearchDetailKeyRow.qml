// The key hints under a search answer while one of its events is open inside it: the reading
// keys, or the editing keys once the card's draft has changes.
import QtQuick
import Velmoran.Views

SearchHintRow {
    id: root

    /// The open card's draft has changes.
    property bool editing: false

    objectName: "search-detail-keys"
    hints: SearchViewRules.detailKeyHints(editing)
    escapeText: SearchViewRules.detailEscapeText(editing)
    Accessible.role: Accessible.StaticText
    Accessible.name: {
        let parts = []
        for (const hint of hints) parts.push(hint.key + " " + hint.text)
        parts.push("esc " + escapeText)
        return parts.join(", ")
    }
}
