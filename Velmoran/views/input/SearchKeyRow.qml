// The key hints under a search answer, as its phase and selection call for.
import QtQuick
import Velmoran.Views

SearchHintRow {
    id: root

    required property SearchViewState search

    hints: search ? search.keyHints : []
    escapeText: search ? search.escapeText : ""
    onAddInstead: if (search) search.addInstead()
}
