/*
 * Checks how colour tokens turn into concrete colours, how the appearance is chosen, and how font
 * tokens become Qt fonts. A token is resolved against an Appearance, which combines a theme name
 * with the desktop's contrast setting. ContrastOverride is consulted before either of those, and
 * since it is shared state the fixture puts it back after each test.
 */
#include <gtest/gtest.h>

#include "foundation/ThemeColors.h"
#include "foundation/ThemeFonts.h"

namespace velmoran {
namespace {

using Name = AppearanceName;
using Mode = ContrastOverride::Mode;

// Turns a colour into text so that a failure prints both values readably. Alpha is rounded to
// three decimals, which hides the small error from QColor's integer storage of 0.45.
std::string rgba(const QColor& c) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alphaF(), 0, 'f', 3)
        .toStdString();
}

// The override is process-wide; each test leaves it as it found it.
class ThemeColorsTest : public ::testing::Test {
protected:
    // Runs even when an assertion has ended the test early, so a forced contrast mode cannot leak
    // into the next test.
    void TearDown() override { ContrastOverride::setMode(Mode::system); }
};

TEST_F(ThemeColorsTest, TokensResolveForTheAppearanceDrawnIn) {
    struct Case {
        const char* what;
        // A reference, so the token has to outlive the table; the rows bind to the tokens of
        // ThemeColors.
        const DynamicColor& token;
        Appearance appearance;
        const char* expected;
    };
    // Contrast can come from the theme name or from the flag beside it. The light border goes from
    // 223,217,204 to 141,139,135 once the flag is set, while the primary text keeps its colour in
    // both cases.
    const Case cases[] = {
        {"dark ink", ThemeColors::primaryText, {Name::dark}, "239,230,210,1.000"},
        {"light ink", ThemeColors::primaryText, {Name::light}, "17,19,24,1.000"},
        {"high-contrast dark is dark",
         ThemeColors::primaryText,
         {Name::highContrastDark},
         "239,230,210,1.000"},
        {"contrast leaves the ink alone",
         ThemeColors::primaryText,
         {Name::light, true},
         "17,19,24,1.000"},
        {"border", ThemeColors::cardBorder, {Name::light}, "223,217,204,1.000"},
        {"border, contrast setting, light",
         ThemeColors::cardBorder,
         {Name::light, true},
         "141,139,135,1.000"},
        {"border, contrast setting, dark",
         ThemeColors::cardBorder,
         {Name::dark, true},
         "106,105,104,1.000"},
        {"high-contrast theme without the setting",
         ThemeColors::secondaryText,
         {Name::highContrastLight, false},
         "85,81,73,1.000"},
        {"alpha", ThemeColors::analysisGlowEdge, {Name::light}, "17,19,24,0.450"},
        {"header shadow is clear in dark", ThemeColors::headerShadow, {Name::dark}, "0,0,0,0.000"},
        {"drag shadow", ThemeColors::dragShadow, {Name::dark}, "0,0,0,0.185"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rgba(c.token.resolve(c.appearance)), c.expected) << c.what;
    }
}

TEST_F(ThemeColorsTest, ContrastOverrideDecidesBeforeTheDesktop) {
    // Off wins although the appearance carries both contrast signals, the high-contrast name and
    // the setting.
    ContrastOverride::setMode(Mode::off);
    EXPECT_EQ(rgba(ThemeColors::separator.resolve({Name::highContrastDark, true})),
              "46,49,56,1.000");
    // On wins although the appearance carries neither signal.
    ContrastOverride::setMode(Mode::on);
    EXPECT_EQ(rgba(ThemeColors::separator.resolve({Name::light, false})), "141,139,135,1.000");
    EXPECT_TRUE(ContrastOverride::increasesContrast({Name::light, false}));
    // In system mode the appearance decides again, and a high-contrast name is enough without the
    // setting.
    ContrastOverride::setMode(Mode::system);
    EXPECT_FALSE(ContrastOverride::increasesContrast({Name::dark, false}));
    EXPECT_TRUE(ContrastOverride::increasesContrast({Name::highContrastLight, false}));
}

TEST_F(ThemeColorsTest, AppearanceFromTheAppsChoiceAndTheDesktop) {
    using Scheme = platform::DesktopPreferences::ColorScheme;
    const platform::DesktopPreferences darkDesktop{Scheme::dark, true, false};
    const Appearance followed = effectiveAppearance(AppearanceSetting::system, darkDesktop);
    EXPECT_EQ(followed.name, Name::dark);
    // Following the desktop takes over its contrast setting together with its colour scheme.
    EXPECT_TRUE(followed.increaseContrastSetting);
    EXPECT_EQ(effectiveAppearance(AppearanceSetting::light, darkDesktop).name, Name::light);
    EXPECT_EQ(effectiveAppearance(AppearanceSetting::dark, {}).name, Name::dark);
    // Default-constructed desktop preferences ask for no dark scheme, so following them ends at
    // light.
    EXPECT_EQ(effectiveAppearance(AppearanceSetting::system, {}).name, Name::light);
}

TEST_F(ThemeColorsTest, FontsTakeSizeAndWeight) {
    const QFont font = ThemeFonts::label.font();
    // Qt holds the size in points, at 72 to the inch, while the design size is in pixels at 96 to
    // the inch: 12.5 pixels are stored as 9.375 points.
    EXPECT_DOUBLE_EQ(font.pointSizeF() * 96.0 / 72.0, 12.5) << "12.5 logical pixels";
    EXPECT_EQ(font.weight(), QFont::Medium);
    EXPECT_EQ(ThemeFonts::settingsTitle.font().weight(), QFont::DemiBold);
    EXPECT_TRUE(ThemeFonts::timeDigits.monospacedDigits);
    // Tabular digits come from the family, Qt having no switch for them.
    EXPECT_EQ(ThemeFonts::timeDigits.font().families().value(0), QStringLiteral("DejaVu Sans"));
    EXPECT_FALSE(ThemeFonts::body.monospacedDigits);
}

}  // namespace
}  // namespace velmoran
