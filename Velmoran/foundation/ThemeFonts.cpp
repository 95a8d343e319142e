#include "foundation/ThemeFonts.h"

namespace velmoran {

QFont ThemeFont::font() const {
    QFont font;  // the application's default family
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

}  // namespace velmoran
