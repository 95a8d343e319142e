#include "foundation/ThemeFonts.h"

#include <QStringList>

namespace velmoran {

QFont ThemeFont::font() const {
    QFont font;  // the application's default family
    if (monospacedDigits) font.setFamilies(QStringList{QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

}  // namespace velmoran
