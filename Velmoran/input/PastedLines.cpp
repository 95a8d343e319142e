/*
 * Holds the further lines of a paste and decides at each edit of the field whether they still
 * belong to it. paste() cuts the text and passes further lines to hold(), which notes the field's
 * old text and marks the paste's own edit as pending. follow() must then be told of that edit,
 * because it uses up the mark; later edits are judged by size and against the old text.
 */
#include "input/PastedLines.h"

#include <QTextBoundaryFinder>
#include <algorithm>

#include "foundation/AssignIfChanged.h"
#include "input/ParsedInput.h"

namespace velmoran {
namespace {

// The text cut into user-perceived characters.
QStringList graphemes(const QString& text) {
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    while (finder.toNextBoundary() != -1) {
        out.append(text.mid(from, finder.position() - from));
        from = finder.position();
    }
    return out;
}

}  // namespace

PastedLines::PastedLines(QObject* parent) : QObject(parent) {}

QString PastedLines::whole(const QString& field) const { return wholeInputText(field, rest_); }

std::optional<QString> PastedLines::paste(const QString& pasted, const QString& field) {
    if (!containsLineBreak(pasted)) return std::nullopt;
    const PasteSplit lines = splitPaste(pasted);
    // A paste of blank lines alone inserts an empty text and leaves lines held earlier in place.
    if (lines.first.isEmpty()) return QString();
    if (!lines.rest.isEmpty()) hold(lines.rest, field);
    return lines.first;
}

void PastedLines::hold(const QStringList& lines, const QString& field) {
    assignIfChanged(this, rest_, lines, &PastedLines::restChanged);
    previousText_ = field;
    pending_ = true;
}

// The order of the tests matters. An emptied field drops the lines even while the paste's edit is
// pending, and an unchanged text returns before the mark is used up. Going back to previousText_
// drops them however small the edit.
void PastedLines::follow(const QString& before, const QString& after) {
    if (rest_.isEmpty()) return;
    if (after.isEmpty()) {
        drop();
    } else if (before == after) {
        return;
    } else if (pending_) {
        pending_ = false;  // the change is the paste itself
    } else if (!(previousText_ && after == *previousText_) && isSmallEdit(before, after)) {
        // a few characters of the first line: the pasted lines stay
    } else {
        drop();  // the paste undone, or most of the line replaced
    }
}

void PastedLines::drop() {
    previousText_.reset();
    pending_ = false;
    assignIfChanged(this, rest_, QStringList(), &PastedLines::restChanged);
}

bool PastedLines::isSmallEdit(const QString& before, const QString& after) {
    if (before.isEmpty() || after.isEmpty()) return false;
    const QStringList a = graphemes(before);
    const QStringList b = graphemes(after);
    const qsizetype shorter = std::min(a.size(), b.size());
    qsizetype prefix = 0;
    while (prefix < shorter && a[prefix] == b[prefix]) ++prefix;
    qsizetype suffix = 0;
    // The suffix stops where the prefix ended, so no character counts twice: "aa" to "aaa" has
    // prefix 2 and suffix 0.
    while (suffix < shorter - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
    // At least half of the longer text must remain: "abcd" to "abxy" keeps 2 of 4 and is small,
    // "abc" to "axy" keeps 1 of 3 and is not.
    return 2 * (prefix + suffix) >= std::max(a.size(), b.size());
}

}  // namespace velmoran
