/*
 * Counts and cuts text by grapheme clusters, so a letter with its combining accent is one
 * character and is never split.
 */
#include "foundation/Characters.h"

#include <QTextBoundaryFinder>

namespace velmoran {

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
    // A count below the limit means the text ended first.
    return count < limit ? text : text.left(finder.position());
}

}  // namespace velmoran
