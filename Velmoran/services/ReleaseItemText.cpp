/*
 * Turns one release-note item into styled runs, using QTextDocument as the Markdown reader.
 * `releaseItemText` splits the item into lines and sets each line's outer blanks aside;
 * `appendMarkdown` escapes a block marker at the start, parses the rest and walks the resulting
 * fragments. Everything goes through `append`, which joins neighbours of equal style, so the
 * result holds no empty run and no two adjacent runs that could be one.
 */
#include "services/ReleaseItemText.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>

#include "services/ReleaseNotes.h"

namespace velmoran {
namespace {

// The carriage return counts as a blank, so in text with CRLF line ends it is set aside with the
// trailing blanks and kept as written.
bool isLineBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r'; }

// Three or more of the marker with nothing but blanks between: a thematic break.
bool isRule(const QString& line, QChar marker) {
    // "* * *" counts three markers and is a rule; "**a**" fails at the letter and "**" has too
    // few.
    qsizetype markers = 0;
    for (const QChar c : line) {
        if (c == marker) {
            ++markers;
        } else if (!isLineBlank(c)) {
            return false;
        }
    }
    return markers >= 3;
}

// An ordered-list start, "1." or "1)" followed by a blank or the end: the digits' count.
qsizetype orderedListDigits(const QString& line) {
    // "12) x" gives 2, while "1.5" gives 0 because no blank follows the dot, and "2024 x" gives 0
    // because no delimiter follows the digits.
    qsizetype digits = 0;
    while (digits < line.size() && line[digits] >= u'0' && line[digits] <= u'9') ++digits;
    if (digits == 0 || digits >= line.size()) return 0;
    if (line[digits] != u'.' && line[digits] != u')') return 0;
    return digits + 1 == line.size() || isLineBlank(line[digits + 1]) ? digits : 0;
}

// A line (without its leading blanks) whose start Markdown would read as a block gets that
// start escaped, so that it stays inline text: headings, quotes, list items, rules, fences.
QString inlineOnly(const QString& line) {
    if (line.isEmpty()) return line;
    const QChar first = line[0];
    const bool markerAlone = line.size() == 1 || isLineBlank(line[1]);
    switch (first.unicode()) {
        case u'#':
        case u'>':
        case u'-':
        case u'+':
            // Escaped even where no block would start, as in "-5": Markdown drops a backslash
            // before ASCII punctuation, so the text reads the same.
            return u'\\' + line;
        case u'*':
        case u'_':
            // These also open emphasis, so "*word*" must pass unescaped; only a bullet such as "*
            // word" or a rule is escaped.
            return markerAlone || isRule(line, first) ? u'\\' + line : line;
        case u'`':
        case u'~':
            return line.startsWith(QString(3, first)) ? u'\\' + line : line;
        default:
            break;
    }
    if (const qsizetype digits = orderedListDigits(line)) {
        // The backslash goes before the delimiter, "1. x" becoming "1\. x", since before a digit
        // it would show as text.
        return line.left(digits) + u'\\' + line.mid(digits);
    }
    return line;
}

std::optional<QUrl> keptLink(const QUrl& link, bool showsSiteLinks) {
    if (link.scheme().toLower() != QLatin1String("https")) return std::nullopt;
    if (showsSiteLinks) return link;
    const QString host = link.host().toLower();
    // Compares whole host names and ignores the path, so each page on that host loses its link
    // while a subdomain keeps it.
    if (!host.isEmpty() && host == ReleaseNotes::releasesURL().host().toLower()) {
        return std::nullopt;
    }
    return link;
}

void append(StyledText& text, StyledTextRun run) {
    if (run.text.isEmpty()) return;
    if (!text.empty()) {
        StyledTextRun& last = text.back();
        if (last.emphasis == run.emphasis && last.strong == run.strong && last.link == run.link) {
            last.text += run.text;
            return;
        }
    }
    text.push_back(std::move(run));
}

// The inline Markdown of one line, its runs appended.
void appendMarkdown(StyledText& text, const QString& markdown, bool showsSiteLinks) {
    QTextDocument document;
    document.setMarkdown(inlineOnly(markdown),
                         QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectCommonMark |
                                                         QTextDocument::MarkdownNoHTML));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin()) append(text, {QStringLiteral("\n"), false, false, {}});
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            StyledTextRun run{fragment.text(), format.fontItalic(),
                              format.fontWeight() >= QFont::Bold, std::nullopt};
            // Qt marks a line break inside a block with U+2028; callers get a plain newline
            // instead.
            run.text.replace(QChar::LineSeparator, u'\n');
            if (format.isAnchor() && !format.anchorHref().isEmpty()) {
                run.link = keptLink(QUrl(format.anchorHref()), showsSiteLinks);
            }
            append(text, std::move(run));
        }
    }
}

}  // namespace

StyledText releaseItemText(const QString& item, bool showsSiteLinks) {
    // Line by line, so that each line's blanks and the breaks between lines stay as written.
    StyledText text;
    const QStringList lines = item.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) append(text, {QStringLiteral("\n"), false, false, {}});
        const QString& line = lines[i];
        qsizetype begin = 0;
        qsizetype end = line.size();
        while (begin < end && isLineBlank(line[begin])) ++begin;
        while (end > begin && isLineBlank(line[end - 1])) --end;
        // The outer blanks bypass the parser, which would strip them or read a deep indent as
        // code. For "  **a** " begin is 2 and end is 7, so "**a**" is parsed between two plain
        // runs. In a line of blanks alone begin reaches the end, and this call adds the whole
        // line.
        append(text, {line.left(begin), false, false, {}});
        if (end > begin) appendMarkdown(text, line.mid(begin, end - begin), showsSiteLinks);
        append(text, {line.mid(end), false, false, {}});
    }
    return text;
}

QString plainText(const StyledText& text) {
    QString out;
    for (const StyledTextRun& run : text) out += run.text;
    return out;
}

}  // namespace velmoran
