// Calendar colours. A calendar's own colour is never drawn raw: each calendar gets a palette
// derived from it that keeps its hue, keeps dots legible against the panel (a WCAG contrast
// of at least 3) and sets titles on fills at fixed OKLab lightness. All operations are pure.
//
//     const CalendarPalette p = CalendarColors::palette({1.0, 0.95, 0.6});  // pale yellow
//     p.dot.resolve({AppearanceName::light});  // darkened until legible on white
#pragma once

#include "foundation/ThemeColors.h"

namespace velmoran {

namespace CalendarColors {

// Gamma-encoded sRGB, each component 0...1.
struct RGB {
    double r = 0;
    double g = 0;
    double b = 0;
    bool operator==(const RGB&) const = default;
};

struct OKLab {
    double L = 0;
    double a = 0;
    double b = 0;
};

// OKLab in polar form: chroma and hue in radians.
struct OKLCH {
    double L = 0;
    double C = 0;
    double h = 0;
};

// The least contrast ratio of a dot against the panel behind it.
inline constexpr double minimumContrast = 3;

// WCAG 2 relative luminance of a gamma-encoded colour.
double relativeLuminance(const RGB& color);
// (lighter + 0.05) / (darker + 0.05) of two luminances.
double contrastRatio(double luminance1, double luminance2);

OKLCH oklch(const RGB& color);
// Not clamped: the result may lie outside 0...1.
RGB srgbFromOKLab(const OKLab& lab);
// Within gamut: the chroma shrinks by 10 % a try until the colour fits (grey after 40
// tries), then each channel is clamped to 0...1.
RGB srgbFromOKLCH(const OKLCH& lch);

// The colour itself when its contrast against the background is at least 3; otherwise the
// colour with its OKLab lightness stepped by 0.01 (up when `lighten`) until it is, at most
// 100 steps.
RGB ensureContrast(const RGB& color, const RGB& background, bool lighten);

}  // namespace CalendarColors

// The colours drawn for one calendar, each with a light and a dark value.
struct CalendarPalette {
    DynamicColor dot;        // beside events in the panel
    DynamicColor legendDot;  // in the legend card
    DynamicColor fill;       // event blocks
    DynamicColor text;       // titles on the fill
};

namespace CalendarColors {
CalendarPalette palette(const RGB& calendarColor);
}

}  // namespace velmoran
