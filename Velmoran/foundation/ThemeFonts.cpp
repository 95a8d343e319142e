#include "foundation/ThemeFonts.h"

#include <QStringList>

namespace velmoran {

QFont ThemeFont::font() const {
    QFont font;  // the application's default family
    // The digits' face first; the application's families (Hangul first) still draw the rest.
    if (monospacedDigits)
        font.setFamilies(QStringList{QStringLiteral("DejaVu Sans")} + font.families());
    // A design point is one logical pixel; Qt's points are 1/72 inch at the 96-DPI baseline
    // (QFont takes whole pixels only, and the sizes have halves).
    font.setPointSizeF(pointSize * 72.0 / 96.0);
    font.setWeight(weight);
    return font;
}

}  // namespace velmoran
