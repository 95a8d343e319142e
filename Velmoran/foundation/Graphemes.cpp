/*
 * Counts and cuts text by walking Qt's grapheme boundaries, so a cut falls between clusters, never
 * inside one; limits are in clusters, but sizes and positions are UTF-16 units.
 */
#include "foundation/Graphemes.h"

#include <QTextBoundaryFinder>

namespace velmoran {
namespace {

// White space within a line: tabs and the space separators, not line breaks.
bool isLineSpace(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

QString trimmedLineSpace(const QString& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isLineSpace(text.at(from))) ++from;
    while (to > from && isLineSpace(text.at(to - 1))) --to;
    return text.mid(from, to - from);
}

}  // namespace

qsizetype characterCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1) ++count;
    return count;
}

QString leadingCharacters(const QString& text, qsizetype limit) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (count < limit && finder.toNextBoundary() != -1) ++count;
    // A walk that stopped at the limit leaves the finder at the cut: "abc" with limit 2 gives
    // position 2, so "ab".
    return count < limit ? text : text.left(finder.position());
}

QString cutTitle(const QString& title, qsizetype limit) {
    const QString head = leadingCharacters(title, limit);
    // The head is a prefix of the title, so equal sizes mean nothing was cut.
    if (head.size() == title.size()) return title;
    return trimmedLineSpace(head) + u'\u2026';
}

}  // namespace velmoran
