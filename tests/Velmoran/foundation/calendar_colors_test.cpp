/*
 * Checks the colour arithmetic behind calendar dots, text and fills. Small helpers turn a QColor
 * back into plain channels and measure contrast and hue, and the tests apply them to the results
 * of ensureContrast and palette. The colour conversions are checked against known values first,
 * since the later tests use those same conversions to measure their results. Tolerances differ by
 * source: results held in a QColor are rounded to its channel precision, while plain RGB values
 * are not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "foundation/CalendarColors.h"

namespace velmoran {
namespace {

using namespace CalendarColors;

constexpr RGB white{1, 1, 1};
constexpr RGB paleYellow{1.0, 0.96, 0.62};
constexpr RGB saturatedBlue{0.0, 0.1, 1.0};
constexpr RGB darkPanel{38 / 255.0, 38 / 255.0, 40 / 255.0};
constexpr RGB lightLegendCard{251 / 255.0, 251 / 255.0, 250 / 255.0};
constexpr RGB darkLegendCard{31 / 255.0, 31 / 255.0, 33 / 255.0};

double contrast(const RGB& a, const RGB& b) {
    return contrastRatio(relativeLuminance(a), relativeLuminance(b));
}
RGB rgb(const QColor& c) { return {c.redF(), c.greenF(), c.blueF()}; }
// Hue is an angle, so the difference is wrapped into -π to π before its size is taken. Hues of
// 0.01 and 2π - 0.01 come out 0.02 apart, not nearly a full turn.
double hueDistance(double a, double b) {
    return std::abs(std::remainder(a - b, 2 * std::numbers::pi));
}

TEST(CalendarColorsTest, MeasuresAgreeWithTheirReferences) {
    EXPECT_DOUBLE_EQ(relativeLuminance(white), 1.0);
    // The ratio adds 0.05 to both luminances: (1 + 0.05) / (0 + 0.05) = 21, the largest value
    // possible.
    EXPECT_NEAR(contrast(white, {0, 0, 0}), 21.0, 1e-9);
    // OKLab of white is L 1 without chroma; pure red has its published coordinates.
    const OKLCH w = oklch(white);
    EXPECT_NEAR(w.L, 1.0, 1e-6);
    EXPECT_NEAR(w.C, 0.0, 1e-6);
    const OKLCH red = oklch({1, 0, 0});
    EXPECT_NEAR(red.L, 0.6279554, 1e-6);
    EXPECT_NEAR(red.C, 0.2576833, 1e-6);
    EXPECT_NEAR(red.h, 0.5102274, 1e-5);  // 29.234°
    // There and back.
    const RGB back = srgbFromOKLab({red.L, red.C * std::cos(red.h), red.C * std::sin(red.h)});
    EXPECT_NEAR(back.r, 1.0, 1e-6);
    EXPECT_NEAR(back.g, 0.0, 1e-6);
    EXPECT_NEAR(back.b, 0.0, 1e-6);
}

TEST(CalendarColorsTest, OutOfGamutColoursLoseChromaNotLightness) {
    // At lightness 0.9 a chroma of 0.4 lies far outside sRGB, so this input forces the fitting to
    // act.
    const RGB fitted = srgbFromOKLCH({0.9, 0.4, 0.5});
    for (double channel : {fitted.r, fitted.g, fitted.b}) {
        EXPECT_GE(channel, 0.0);
        EXPECT_LE(channel, 1.0);
    }
    EXPECT_NEAR(oklch(fitted).L, 0.9, 1e-3);
    // The chroma has to end below 0.36, which shows that the fit was paid for in chroma while the
    // lightness above stayed within 0.001.
    EXPECT_LT(oklch(fitted).C, 0.4 * 0.9);
}

// Dots stay legible on every panel behind them, for the colours that need it most.
TEST(CalendarColorsTest, PalettesMeetTheContrastFloor) {
    for (const RGB& color : {white, paleYellow, saturatedBlue}) {
        const CalendarPalette p = palette(color);
        const double floor = minimumContrast - 1e-4;  // QColor keeps floats
        EXPECT_GE(contrast(rgb(p.dot.light()), white), floor);
        EXPECT_GE(contrast(rgb(p.dot.dark()), darkPanel), floor);
        EXPECT_GE(contrast(rgb(p.legendDot.light()), lightLegendCard), floor);
        EXPECT_GE(contrast(rgb(p.legendDot.dark()), darkLegendCard), floor);
    }
}

TEST(CalendarColorsTest, PaleYellowDarkensInLightnessKeepingItsHue) {
    const RGB dot = ensureContrast(paleYellow, white, false);
    EXPECT_GE(contrast(dot, white), 3.0);
    const OKLCH before = oklch(paleYellow);
    const OKLCH after = oklch(dot);
    EXPECT_LT(after.L, before.L);
    EXPECT_LT(hueDistance(after.h, before.h), 0.05);
    // Chroma may shrink, because a darker candidate can need fitting into the gamut again, but it
    // must not grow.
    EXPECT_LE(after.C, before.C + 1e-6);
    // One step less would not have been enough.
    const RGB oneStepLess =
        srgbFromOKLCH({after.L + 0.01 + 1e-9, before.C, before.h});  // the previous candidate
    EXPECT_LT(contrast(oneStepLess, white), 3.0);
}

TEST(CalendarColorsTest, WhiteStepsDownFromFullLightness) {
    const RGB dot = ensureContrast(white, white, false);
    const double L = oklch(dot).L;
    // The search starts at the colour's own lightness, which is 1 for white, so the distance
    // covered must be a whole number of 0.01 steps.
    const double steps = (1.0 - L) / 0.01;
    EXPECT_NEAR(steps, std::round(steps), 1e-5);  // whole steps of 0.01 from 1
    EXPECT_GE(contrast(dot, white), 3.0);
    EXPECT_LT(contrast(srgbFromOKLCH({L + 0.01, 0, 0}), white), 3.0);
    EXPECT_NEAR(dot.r, dot.g, 1e-6);  // grey
    EXPECT_NEAR(dot.g, dot.b, 1e-6);
}

TEST(CalendarColorsTest, MidToneKeepsItsExactValue) {
    const RGB midBlue{0.2, 0.4, 0.8};
    // This is the precondition of the test: the colour already passes. The comparison below is
    // then exact, so such a colour must be returned as it came and not after a rounding trip
    // through OKLCH.
    ASSERT_GE(contrast(midBlue, white), 3.0);
    EXPECT_EQ(ensureContrast(midBlue, white, false), midBlue);
}

TEST(CalendarColorsTest, TextSitsAtFixedLightnessWithCappedChroma) {
    // Grey has no chroma to cap or fit, which leaves the two fixed lightness values, 0.42 on light
    // and 0.86 on dark, to be measured directly.
    const CalendarPalette grey = palette({0.5, 0.5, 0.5});
    const RGB light = rgb(grey.text.light());
    EXPECT_NEAR(light.r, light.g, 1e-6);
    EXPECT_NEAR(oklch(light).L, 0.42, 1e-4);
    EXPECT_NEAR(oklch(rgb(grey.text.dark())).L, 0.86, 1e-4);

    // A strongly coloured input shows the caps at work: chroma of at most 0.16 in light text and
    // 0.1 in dark text.
    const CalendarPalette blue = palette(saturatedBlue);
    EXPECT_LE(oklch(rgb(blue.text.light())).C, 0.16 + 1e-4);
    EXPECT_LE(oklch(rgb(blue.text.dark())).C, 0.1 + 1e-4);
}

TEST(CalendarColorsTest, FillsAreTintsOverThePanels) {
    constexpr double channelStep = 1.0 / 65535;  // QColor keeps 16 bits a channel
    const CalendarPalette p = palette({1, 0, 0});
    // The light fill is 14% of the colour over white. Red stays at 1, and green becomes 0 * 0.14 +
    // 1 * 0.86 = 0.86.
    EXPECT_NEAR(p.fill.light().redF(), 1.0, channelStep);
    EXPECT_NEAR(p.fill.light().greenF(), 0.86, channelStep);
    // The dark fill is 26% of the colour over darkPanel. Red is 0.149 + 0.851 * 0.26, about 0.370,
    // and blue keeps 74% of 0.157, about 0.116.
    EXPECT_NEAR(p.fill.dark().redF(), 38 / 255.0 + (1 - 38 / 255.0) * 0.26, channelStep);
    EXPECT_NEAR(p.fill.dark().blueF(), 40 / 255.0 * 0.74, channelStep);
    // A colour that cannot be read is drawn grey.
    const CalendarPalette unreadable = palette({NAN, 0, 0});
    EXPECT_EQ(unreadable.fill.light(), palette({0.5, 0.5, 0.5}).fill.light());
    EXPECT_EQ(p.dot.resolve({AppearanceName::dark}), p.dot.dark());
}

}  // namespace
}  // namespace velmoran
