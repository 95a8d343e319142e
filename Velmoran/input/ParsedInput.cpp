/*
 * Cuts pasted text into a first line and further lines, and joins the two again with line feeds. A
 * line of nothing but tabs and space separators is blank, as is an empty one. That single test
 * picks the first line, trims the tail and decides the count.
 */
#include "input/ParsedInput.h"

#include <algorithm>

namespace velmoran {

bool isLineBreak(char32_t c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool containsLineBreak(const QString& text) {
    // Every line break lies in the Basic Multilingual Plane: one UTF-16 unit each.
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return isLineBreak(c.unicode()); });
}

bool isLineSpace(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

namespace {

bool isBlank(const QString& line) { return std::all_of(line.cbegin(), line.cend(), isLineSpace); }

}  // namespace

QString wholeInputText(const QString& text, const QStringList& pastedRest) {
    if (pastedRest.isEmpty()) return text;
    return text + u'\n' + pastedRest.join(u'\n');
}

PasteSplit splitPaste(const QString& text) {
    QString unified = text;
    // CR LF is replaced first; otherwise the next step would turn one break into two line feeds.
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(u'\r', u'\n');
    const QStringList lines = unified.split(u'\n', Qt::KeepEmptyParts);

    const auto first = std::find_if_not(lines.cbegin(), lines.cend(), isBlank);
    if (first == lines.cend()) return {};
    // Blank lines between others stay: "a", "", "b", "" gives "a" and {"", "b"}.
    QStringList rest(std::next(first), lines.cend());
    while (!rest.isEmpty() && isBlank(rest.constLast())) rest.removeLast();
    return {*first, rest};
}

int nonBlankLineCount(const QStringList& lines) {
    return static_cast<int>(std::count_if(lines.cbegin(), lines.cend(),
                                          [](const QString& line) { return !isBlank(line); }));
}

}  // namespace velmoran
