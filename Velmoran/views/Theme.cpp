/*
 * Answers each colour and font property of the theme by mapping its view-facing name to one
 * foundation token. Colours pass through a single helper that combines the token with the dark and
 * contrast flags on every read, so nothing is cached. The setters store a flag and emit one shared
 * signal, which makes QML bindings read the colours again. Fonts come straight from their tokens
 * and depend on none of the flags.
 */
#include "views/Theme.h"

#include "foundation/ThemeColors.h"
#include "foundation/ThemeFonts.h"

namespace velmoran {

// The flag is stored before the signal, because bindings read the colours back while it is
// emitted. On a new theme setDark(true) emits once; a second setDark(true) returns early and
// spares every bound colour a new read.
void Theme::setDark(bool dark) {
    if (dark == dark_) return;
    dark_ = dark;
    Q_EMIT appearanceChanged();
}

// This flag takes no part in resolving tokens, so the colours here keep their values when it
// changes. It shares the signal with them, so their bindings are evaluated again all the same.
void Theme::setSystemDark(bool dark) {
    if (dark == systemDark_) return;
    systemDark_ = dark;
    Q_EMIT appearanceChanged();
}

void Theme::setIncreasedContrast(bool increased) {
    if (increased == increasedContrast_) return;
    increasedContrast_ = increased;
    Q_EMIT appearanceChanged();
}

QColor Theme::ink() const { return resolved(ThemeColors::primaryText); }
QColor Theme::inkSecondary() const { return resolved(ThemeColors::secondaryText); }
QColor Theme::resizeGrip() const { return resolved(ThemeColors::resizeGrip); }
// Every colour getter ends here, so a new input to the appearance needs adding in this one place,
// along with a setter that emits appearanceChanged.
QColor Theme::resolved(const DynamicColor& color) const {
    Appearance appearance = plainAppearance(dark_);
    // Contrast is set on top of the plain light or dark appearance, so the two flags combine
    // freely: dark_ true with increasedContrast_ true asks the token for its dark,
    // increased-contrast colour.
    appearance.increaseContrastSetting = increasedContrast_;
    return color.resolve(appearance);
}

QColor Theme::hairline() const { return resolved(ThemeColors::separator); }
QColor Theme::windowBackground() const { return resolved(ThemeColors::windowBackground); }
QColor Theme::windowBorder() const { return resolved(ThemeColors::windowBorder); }
QColor Theme::windowShadow() const { return resolved(ThemeColors::windowShadow); }
QColor Theme::selectionFill() const { return resolved(ThemeColors::selectedRowBackground); }
QColor Theme::warningFill() const { return resolved(ThemeColors::warningBackground); }
QColor Theme::hoverTint() const { return resolved(ThemeColors::hoverTint); }
QColor Theme::pressTint() const { return resolved(ThemeColors::pressedTint); }
// The three button fills read the hoverButton tokens, including this one for the button at rest.
QColor Theme::primaryFill() const { return resolved(ThemeColors::hoverButtonFill); }
QColor Theme::primaryFillHover() const { return resolved(ThemeColors::hoverButtonHoverFill); }
QColor Theme::primaryFillPressed() const { return resolved(ThemeColors::hoverButtonPressedFill); }
QColor Theme::primaryLabel() const { return resolved(ThemeColors::primaryButtonText); }
QColor Theme::analysisOutline() const { return resolved(ThemeColors::analysisGlowEdge); }
QColor Theme::analysisSweep() const { return resolved(ThemeColors::analysisGlowBase); }
QColor Theme::analysisBandTint() const { return resolved(ThemeColors::analysisGlowShine); }
// Font getters skip resolved, which is why their properties can be CONSTANT: a change of
// appearance never alters them.
QFont Theme::timeDigitsFont() const { return ThemeFonts::timeDigits.font(); }
QFont Theme::listTimeFont() const { return ThemeFonts::labelDigits.font(); }
QFont Theme::hintFont() const { return ThemeFonts::caption.font(); }
QFont Theme::hintDigitsFont() const { return ThemeFonts::captionDigits.font(); }
QFont Theme::bodyFont() const { return ThemeFonts::body.font(); }
QFont Theme::inputFont() const { return ThemeFonts::floatingInput.font(); }
// Floating cards take the popover token; the token named cardBackground fills the day tiles of the
// shown month instead, in cellInMonth.
QColor Theme::card() const { return resolved(ThemeColors::popoverBackground); }
QColor Theme::cardBorder() const { return resolved(ThemeColors::cardBorder); }
QColor Theme::cardShadow() const { return resolved(ThemeColors::cardShadow); }
// The property is CONSTANT, so bindings do not follow appearanceChanged; this token has to resolve
// to one colour in every appearance.
QColor Theme::dragShadow() const { return resolved(ThemeColors::dragShadow); }
QColor Theme::cellInMonth() const { return resolved(ThemeColors::cardBackground); }
QColor Theme::cellOutsideMonth() const { return resolved(ThemeColors::recessedBackground); }
QColor Theme::inkFill() const { return resolved(ThemeColors::accent); }
QColor Theme::onInk() const { return resolved(ThemeColors::onAccent); }
QColor Theme::inkMuted() const { return resolved(ThemeColors::tertiaryText); }
// Shares its token with summaryFill, so changing mutedFill recolours both.
QColor Theme::placeholderFill() const { return resolved(ThemeColors::mutedFill); }
// The same token as controlFill: key caps and small controls change together.
QColor Theme::keyCap() const { return resolved(ThemeColors::controlBackground); }
QColor Theme::weekGridLine() const { return resolved(ThemeColors::weekGridLine); }
// The quick-add card's warm tone.
QColor Theme::todayColumn() const { return resolved(ThemeColors::quickAddBackground); }
QColor Theme::saturday() const { return resolved(ThemeColors::saturdayText); }
QColor Theme::sunday() const { return resolved(ThemeColors::sundayText); }
QColor Theme::warning() const { return resolved(ThemeColors::warningText); }
QColor Theme::noticeBorder() const { return resolved(ThemeColors::warningBorder); }
QColor Theme::destructive() const { return resolved(ThemeColors::destructive); }
QColor Theme::onDestructive() const { return resolved(ThemeColors::onDestructive); }
// Getters named by weight and size promise that look to the views, while the tokens behind them
// are named by use. Changing the size of a token such as dayNumber would make the name medium12
// untrue wherever a view uses it.
QFont Theme::semibold10_5() const { return ThemeFonts::microSemibold.font(); }
QFont Theme::medium11() const { return ThemeFonts::tiny.font(); }
QFont Theme::semibold11() const { return ThemeFonts::eventTitle.font(); }
QFont Theme::semibold11_5() const { return ThemeFonts::captionSemibold.font(); }
QFont Theme::regular12() const { return ThemeFonts::small.font(); }
QFont Theme::regular12Digits() const { return ThemeFonts::smallDigits.font(); }
QFont Theme::medium12() const { return ThemeFonts::dayNumber.font(); }
QFont Theme::medium13Digits() const { return ThemeFonts::quickValueDigits.font(); }
QFont Theme::semibold12() const { return ThemeFonts::weekHeader.font(); }
QFont Theme::hourLabelFont() const { return ThemeFonts::hourLabelDigits.font(); }
QFont Theme::nowLabelFont() const { return ThemeFonts::nowLabelDigits.font(); }
QFont Theme::weekTimeFont() const { return ThemeFonts::weekTimeDigits.font(); }
QFont Theme::bold12() const { return ThemeFonts::dayNumberStrong.font(); }
QFont Theme::medium12_5() const { return ThemeFonts::label.font(); }
QFont Theme::semibold12_5() const { return ThemeFonts::labelSemibold.font(); }
QFont Theme::regular13Digits() const { return ThemeFonts::monthListDay.font(); }
QFont Theme::bold13() const { return ThemeFonts::bodyBold.font(); }
QFont Theme::semibold13() const { return ThemeFonts::bodySemibold.font(); }
QFont Theme::rowTitle() const { return ThemeFonts::rowTitle.font(); }
QFont Theme::semibold14Digits() const { return ThemeFonts::monthListDayStrong.font(); }
QFont Theme::medium15() const { return ThemeFonts::headerSubtitle.font(); }
QFont Theme::bold20() const { return ThemeFonts::headerTitle.font(); }
// A separate token from hairline, so the lines inside settings cards can be changed without
// touching the month grid's.
QColor Theme::softDivider() const { return resolved(ThemeColors::divider); }
QFont Theme::settingsTitle() const { return ThemeFonts::settingsTitle.font(); }
QFont Theme::sectionTitle() const { return ThemeFonts::sectionTitle.font(); }
QColor Theme::controlFill() const { return resolved(ThemeColors::controlBackground); }
// Reads hoverBackground, not the hoverTint token that hovered rows use.
QColor Theme::segmentTrack() const { return resolved(ThemeColors::hoverBackground); }
QColor Theme::segmentThumb() const { return resolved(ThemeColors::raisedBackground); }
QColor Theme::segmentShadow() const { return resolved(ThemeColors::headerShadow); }
QColor Theme::summaryFill() const { return resolved(ThemeColors::mutedFill); }
QFont Theme::summaryHeadlineFont() const { return ThemeFonts::searchTitle.font(); }
QColor Theme::badgeFill() const { return resolved(ThemeColors::searchBadgeBackground); }

}  // namespace velmoran
