/*
 * Derives a calendar's drawing colours from its own colour. palette() clamps the input, has
 * ensureContrast step the dots' lightness until they stand out from their panel, mixes the fills
 * towards the panel and sets text at fixed lightness. The steps run in OKLCH, where lightness can
 * change while hue stays put, and come back through srgbFromOKLCH, which sheds chroma until the
 * colour can be shown.
 */
#include "foundation/CalendarColors.h"

#include <algorithm>
#include <cmath>

namespace velmoran::CalendarColors {
namespace {

// The panels the dots are drawn on.
constexpr RGB lightPanel{1, 1, 1};
constexpr RGB darkPanel{38 / 255.0, 38 / 255.0, 40 / 255.0};
constexpr RGB lightLegendCard{251 / 255.0, 251 / 255.0, 250 / 255.0};
constexpr RGB darkLegendCard{31 / 255.0, 31 / 255.0, 33 / 255.0};

// After 40 tries the chroma is down to 0.9^40, about 1.5 % of its start, so the change to grey is
// hardly visible.
constexpr int gamutTries = 40;
constexpr double chromaShrink = 0.9;
// The matrices are rounded, so a colour on the edge may come out slightly beyond 0 or 1; without
// this slack it would lose chroma for nothing.
constexpr double gamutTolerance = 0.0001;
constexpr int contrastSteps = 100;
constexpr double lightnessStep = 0.01;

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Inverse of linear(). Negative input takes the straight branch, which keeps pow from returning
// NaN for out-of-gamut colours.
double encoded(double c) {
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

bool inGamut(const RGB& c) {
    const auto fits = [](double v) { return v >= -gamutTolerance && v <= 1 + gamutTolerance; };
    return fits(c.r) && fits(c.g) && fits(c.b);
}

QColor qcolor(const RGB& c) {
    return QColor::fromRgbF(static_cast<float>(c.r), static_cast<float>(c.g),
                            static_cast<float>(c.b));
}

DynamicColor lightDark(const RGB& light, const RGB& dark) { return {qcolor(light), qcolor(dark)}; }

// c as a drawable colour: non-finite channels give grey, the others are clamped.
RGB drawable(const RGB& c) {
    // Checked before clamping because std::clamp lets NaN through.
    if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b)) return {0.5, 0.5, 0.5};
    return {std::clamp(c.r, 0.0, 1.0), std::clamp(c.g, 0.0, 1.0), std::clamp(c.b, 0.0, 1.0)};
}

}  // namespace

double relativeLuminance(const RGB& color) {
    // The weights add up to 1, so white gives 1 and black 0.
    return 0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b);
}

double contrastRatio(double luminance1, double luminance2) {
    // Sorting first makes the argument order irrelevant; white against black gives 1.05 / 0.05 =
    // 21.
    const auto [darker, lighter] = std::minmax(luminance1, luminance2);
    return (lighter + 0.05) / (darker + 0.05);
}

OKLCH oklch(const RGB& color) {
    const double r = linear(color.r);
    const double g = linear(color.g);
    const double b = linear(color.b);
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    const OKLab lab{0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
                    1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
                    0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
    // For greys a and b are close to 0, so the hue is arbitrary, but the tiny chroma makes it
    // harmless.
    return {lab.L, std::hypot(lab.a, lab.b), std::atan2(lab.b, lab.a)};
}

RGB srgbFromOKLab(const OKLab& lab) {
    const double l = std::pow(lab.L + 0.3963377774 * lab.a + 0.2158037573 * lab.b, 3);
    const double m = std::pow(lab.L - 0.1055613458 * lab.a - 0.0638541728 * lab.b, 3);
    const double s = std::pow(lab.L - 0.0894841775 * lab.a - 1.2914855480 * lab.b, 3);
    return {encoded(4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s),
            encoded(-1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s),
            encoded(-0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s)};
}

RGB srgbFromOKLCH(const OKLCH& lch) {
    double chroma = lch.C;
    // Shrinking chroma keeps lightness and hue; clamping an out-of-gamut colour right away would
    // shift both.
    for (int attempt = 0; attempt < gamutTries; ++attempt) {
        const RGB candidate =
            srgbFromOKLab({lch.L, chroma * std::cos(lch.h), chroma * std::sin(lch.h)});
        if (inGamut(candidate)) return drawable(candidate);
        chroma *= chromaShrink;
    }
    return drawable(srgbFromOKLab({lch.L, 0, 0}));
}

RGB ensureContrast(const RGB& color, const RGB& background, bool lighten) {
    const double backgroundLuminance = relativeLuminance(background);
    if (contrastRatio(relativeLuminance(color), backgroundLuminance) >= minimumContrast) {
        return color;
    }
    OKLCH lch = oklch(color);
    RGB candidate = color;
    for (int step = 0; step < contrastSteps; ++step) {
        // Each step starts from the original chroma and hue, so gamut cuts do not add up. 100
        // steps of 0.01 cover the whole lightness range, enough to arrive at black or white from
        // any start.
        lch.L = std::clamp(lch.L + (lighten ? lightnessStep : -lightnessStep), 0.0, 1.0);
        candidate = srgbFromOKLCH(lch);
        if (contrastRatio(relativeLuminance(candidate), backgroundLuminance) >= minimumContrast) {
            return candidate;
        }
    }
    // The last candidate is returned even when it misses the minimum, as can happen when the
    // direction leads towards the background's own lightness.
    return candidate;
}

CalendarPalette palette(const RGB& calendarColor) {
    const RGB c = drawable(calendarColor);
    // Linear mix on the encoded channels: channel 0 over base 1 at 0.14 gives 0.86.
    const auto tint = [](double channel, double base, double amount) {
        return base + (channel - base) * amount;
    };
    const RGB lightFill{tint(c.r, 1, 0.14), tint(c.g, 1, 0.14), tint(c.b, 1, 0.14)};
    const RGB darkFill{tint(c.r, darkPanel.r, 0.26), tint(c.g, darkPanel.g, 0.26),
                       tint(c.b, darkPanel.b, 0.26)};
    const OKLCH lch = oklch(c);
    // The order must follow the fields of CalendarPalette: dot, legendDot, fill, text. Light
    // values darken, dark ones lighten. min() caps the text's chroma without adding any, so a grey
    // calendar keeps grey titles.
    return {
        lightDark(ensureContrast(c, lightPanel, false), ensureContrast(c, darkPanel, true)),
        lightDark(ensureContrast(c, lightLegendCard, false),
                  ensureContrast(c, darkLegendCard, true)),
        lightDark(lightFill, darkFill),
        lightDark(srgbFromOKLCH({0.42, std::min(lch.C, 0.16), lch.h}),
                  srgbFromOKLCH({0.86, std::min(lch.C, 0.1), lch.h})),
    };
}

}  // namespace velmoran::CalendarColors
