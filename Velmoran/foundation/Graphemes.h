// Texts counted in characters as the user sees them (grapheme clusters), not in code units.
#pragma once

#include <QString>

namespace velmoran {

// The number of characters of `text`: a Hangul syllable counts once, precomposed or as
// separate jamo.
qsizetype characterCount(const QString& text);

// The first `limit` characters of `text`; the whole text when it has no more.
QString leadingCharacters(const QString& text, qsizetype limit);

}  // namespace velmoran
