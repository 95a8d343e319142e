/*
 * Measures a block's texts as single lines in the fonts they belong to; choosing among them is
 * left to the caller.
 */
#include "layout/WeekBlockText.h"

#include <QFontMetricsF>

#include "foundation/Graphemes.h"
#include "foundation/ThemeFonts.h"

namespace velmoran::WeekBlockText {
namespace {

const QString ellipsis = QStringLiteral("…");

}  // namespace

Measure measure(const QString& title, const QString& rangeText, const QString& startText) {
    const QFontMetricsF digits(ThemeFonts::weekTimeDigits.font());
    const QFontMetricsF titles(ThemeFonts::eventTitle.font());
    const QString first = leadingCharacters(title, 1);
    Measure m;
    m.range = digits.horizontalAdvance(rangeText);
    m.start = digits.horizontalAdvance(startText);
    m.title = titles.horizontalAdvance(title);
    // Measured as one string, so any shaping between the character and the ellipsis is included.
    m.firstWithEllipsis = titles.horizontalAdvance(first + ellipsis);
    m.first = titles.horizontalAdvance(first);
    // The width with the ellipsis is not zero for an empty title, hence the separate flag.
    m.titleIsEmpty = title.isEmpty();
    return m;
}

}  // namespace velmoran::WeekBlockText
