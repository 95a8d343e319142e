#include "views/Theme.h"

#include "foundation/ThemeColors.h"
#include "foundation/ThemeFonts.h"

namespace velmoran {
namespace {

Appearance appearanceOf(bool dark) {
    return {dark ? AppearanceName::dark : AppearanceName::light, false};
}

}  // namespace

void Theme::setDark(bool dark) {
    if (dark == dark_) return;
    dark_ = dark;
    Q_EMIT appearanceChanged();
}

QColor Theme::ink() const { return ThemeColors::primaryText.resolve(appearanceOf(dark_)); }
QColor Theme::inkSecondary() const {
    return ThemeColors::secondaryText.resolve(appearanceOf(dark_));
}
QColor Theme::resizeGrip() const { return ThemeColors::resizeGrip.resolve(appearanceOf(dark_)); }
QFont Theme::bodyFont() const { return ThemeFonts::body.font(); }
QFont Theme::inputFont() const { return ThemeFonts::floatingInput.font(); }

}  // namespace velmoran
