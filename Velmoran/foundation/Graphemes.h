// Counting and cutting text by user-perceived characters (extended grapheme clusters), the
// unit every length limit of the app is written in.
#pragma once

#include <QString>

namespace velmoran {

// The number of characters of `text`: "한글" is 2 (precomposed or as separate jamo), an
// emoji with a skin tone 1.
qsizetype characterCount(const QString& text);

// The first `limit` characters of `text`; the whole text when it has no more.
QString leadingCharacters(const QString& text, qsizetype limit);

// A title as sentences show it: whole up to `limit` characters; else its first `limit`, with
// spaces and tabs trimmed at both ends (line breaks stay), followed by "…".
QString cutTitle(const QString& title, qsizetype limit);

}  // namespace velmoran
