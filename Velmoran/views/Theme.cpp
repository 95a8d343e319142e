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
QColor Theme::resolved(const DynamicColor& color) const {
    return color.resolve(appearanceOf(dark_));
}

QColor Theme::hairline() const { return resolved(ThemeColors::separator); }
QColor Theme::windowBackground() const { return resolved(ThemeColors::windowBackground); }
QColor Theme::windowBorder() const { return resolved(ThemeColors::windowBorder); }
QColor Theme::windowShadow() const { return resolved(ThemeColors::windowShadow); }
QColor Theme::popoverBorder() const { return resolved(ThemeColors::cardBorder); }
QColor Theme::popoverSurface() const { return resolved(ThemeColors::popoverBackground); }
QColor Theme::popoverShadow() const { return resolved(ThemeColors::cardShadow); }
QColor Theme::selectionFill() const { return resolved(ThemeColors::selectedRowBackground); }
QColor Theme::warningFill() const { return resolved(ThemeColors::warningBackground); }
QColor Theme::hoverTint() const { return resolved(ThemeColors::hoverTint); }
QColor Theme::pressTint() const { return resolved(ThemeColors::pressedTint); }
QColor Theme::primaryFill() const { return resolved(ThemeColors::hoverButtonFill); }
QColor Theme::primaryFillHover() const { return resolved(ThemeColors::hoverButtonHoverFill); }
QColor Theme::primaryFillPressed() const { return resolved(ThemeColors::hoverButtonPressedFill); }
QColor Theme::primaryLabel() const { return resolved(ThemeColors::primaryButtonText); }
QColor Theme::analysisOutline() const { return resolved(ThemeColors::analysisGlowEdge); }
QColor Theme::analysisSweep() const { return resolved(ThemeColors::analysisGlowBase); }
QColor Theme::analysisBandTint() const { return resolved(ThemeColors::analysisGlowShine); }
QFont Theme::timeDigitsFont() const { return ThemeFonts::timeDigits.font(); }
QFont Theme::hintFont() const { return ThemeFonts::caption.font(); }
QFont Theme::bodyFont() const { return ThemeFonts::body.font(); }
QFont Theme::inputFont() const { return ThemeFonts::floatingInput.font(); }

}  // namespace velmoran
