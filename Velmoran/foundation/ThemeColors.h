// The named colours every view draws with. Each token is dynamic: it resolves, at each draw,
// to its light or dark value for the appearance drawn in, and borders and secondary texts to
// their increased-contrast values when contrast is raised. Tokens are constants, made once.
//
//     ThemeColors::primaryText.resolve({AppearanceName::dark})  // (239, 230, 210)
#pragma once

#include <QColor>
#include <QtGlobal>

#include "desktopsettings/DesktopPreferences.h"
#include "foundation/PreferenceEnums.h"

namespace velmoran {

// The appearances the desktop offers: its colour scheme (the settings portal's color-scheme,
// or the app's own choice), and the accessibility high-contrast themes.
enum class AppearanceName { light, dark, highContrastLight, highContrastDark };

// What a colour is resolved against.
struct Appearance {
    AppearanceName name = AppearanceName::light;
    // The desktop's accessibility setting for increased contrast (the portal's contrast).
    bool increaseContrastSetting = false;
};

// The appearance the app draws in: the app's own choice, or the desktop's colour scheme when
// the choice is to follow the system (light when the desktop states none).
Appearance effectiveAppearance(AppearanceSetting setting,
                               const platform::DesktopPreferences& desktop);

// True for the dark appearances, high contrast included.
bool isDarkAppearance(const Appearance& appearance);

// The light or the dark appearance with the desktop's contrast setting off: what the views
// resolve against when they know only which of the two they draw in.
Appearance plainAppearance(bool dark);

// The process-wide override of the increased-contrast decision. It starts at `system` and
// the app never changes it; any thread may read it.
namespace ContrastOverride {
enum class Mode { system, on, off };
Mode mode();
void setMode(Mode mode);
// on: true; off: false; system: a high-contrast appearance, else the desktop's setting.
bool increasesContrast(const Appearance& appearance);
}  // namespace ContrastOverride

// An sRGB colour of 0–255 channels and an alpha of 0–1, as a constant.
constexpr QColor themeRgb(int r, int g, int b, double alpha = 1) {
    return QColor(QColor::Rgb, static_cast<ushort>(alpha * 0xffff + 0.5),
                  static_cast<ushort>(r * 0x101), static_cast<ushort>(g * 0x101),
                  static_cast<ushort>(b * 0x101));
}

// A colour with a light and a dark value, and possibly increased-contrast values of each.
class DynamicColor {
public:
    constexpr DynamicColor(QColor light, QColor dark)
        : light_(light), dark_(dark), contrastLight_(light), contrastDark_(dark) {}
    constexpr DynamicColor(QColor light, QColor dark, QColor contrastLight, QColor contrastDark)
        : light_(light),
          dark_(dark),
          contrastLight_(contrastLight),
          contrastDark_(contrastDark),
          hasContrastValues_(true) {}

    // The value for the appearance drawn in.
    [[nodiscard]] QColor resolve(const Appearance& appearance) const;

    [[nodiscard]] constexpr QColor light() const { return light_; }
    [[nodiscard]] constexpr QColor dark() const { return dark_; }

private:
    QColor light_;
    QColor dark_;
    QColor contrastLight_;
    QColor contrastDark_;
    bool hasContrastValues_ = false;
};

namespace ThemeColors {

// ---- Surfaces ----
inline constexpr DynamicColor windowBackground{themeRgb(250, 248, 243), themeRgb(21, 23, 28)};
inline constexpr DynamicColor cardBackground{themeRgb(255, 254, 251), themeRgb(27, 30, 36)};
inline constexpr DynamicColor recessedBackground{themeRgb(245, 242, 234), themeRgb(23, 25, 30)};
inline constexpr DynamicColor popoverBackground{themeRgb(255, 254, 251), themeRgb(33, 36, 43)};
inline constexpr DynamicColor hoverBackground{themeRgb(237, 233, 223), themeRgb(35, 38, 45)};
inline constexpr DynamicColor raisedBackground{themeRgb(255, 254, 251), themeRgb(58, 62, 71)};
inline constexpr DynamicColor controlBackground{themeRgb(244, 241, 233), themeRgb(35, 38, 45)};
inline constexpr DynamicColor badgeBackground{themeRgb(242, 238, 229), themeRgb(35, 38, 45)};
inline constexpr DynamicColor quickAddBackground{themeRgb(251, 249, 242), themeRgb(35, 38, 43)};
inline constexpr DynamicColor searchBadgeBackground{themeRgb(245, 240, 228), themeRgb(36, 37, 41)};
inline constexpr DynamicColor selectedRowBackground{themeRgb(246, 241, 228), themeRgb(48, 50, 53)};
inline constexpr DynamicColor mutedFill{themeRgb(241, 240, 237), themeRgb(52, 54, 57)};
inline constexpr DynamicColor warningBackground{themeRgb(255, 244, 229), themeRgb(56, 46, 31)};

// ---- Ink ----
inline constexpr DynamicColor primaryText{themeRgb(17, 19, 24), themeRgb(239, 230, 210)};
inline constexpr DynamicColor emphasisText{themeRgb(17, 19, 24), themeRgb(239, 230, 210)};
inline constexpr DynamicColor accent{themeRgb(17, 19, 24), themeRgb(239, 230, 210)};
inline constexpr DynamicColor onAccent{themeRgb(239, 230, 210), themeRgb(17, 19, 24)};
inline constexpr DynamicColor sundayText{themeRgb(192, 43, 34), themeRgb(255, 127, 119)};
inline constexpr DynamicColor saturdayText{themeRgb(29, 74, 158), themeRgb(134, 169, 242)};
inline constexpr DynamicColor destructive{themeRgb(192, 43, 34), themeRgb(255, 127, 119)};
inline constexpr DynamicColor onDestructive{themeRgb(255, 255, 255), themeRgb(17, 19, 24)};
inline constexpr DynamicColor warningText{themeRgb(178, 94, 0), themeRgb(255, 179, 92)};
inline constexpr DynamicColor resizeGrip{themeRgb(138, 133, 121), themeRgb(123, 119, 110)};
inline constexpr DynamicColor primaryButtonText{themeRgb(239, 230, 210), themeRgb(17, 19, 24)};

// ---- Buttons, glow and tints ----
inline constexpr DynamicColor hoverButtonFill{themeRgb(17, 19, 24), themeRgb(216, 207, 188)};
inline constexpr DynamicColor hoverButtonHoverFill{themeRgb(39, 40, 43), themeRgb(224, 215, 196)};
inline constexpr DynamicColor hoverButtonPressedFill{themeRgb(57, 57, 57), themeRgb(196, 188, 172)};
inline constexpr DynamicColor analysisGlowBase{themeRgb(17, 19, 24), themeRgb(46, 49, 56)};
inline constexpr DynamicColor analysisGlowEdge{themeRgb(17, 19, 24, 0.45),
                                               themeRgb(239, 230, 210, 0.5)};
inline constexpr DynamicColor analysisGlowShine{themeRgb(239, 230, 210, 0.75),
                                                themeRgb(239, 230, 210, 0.1)};
inline constexpr DynamicColor hoverTint{themeRgb(17, 19, 24, 0.05), themeRgb(239, 230, 210, 0.07)};
inline constexpr DynamicColor pressedTint{themeRgb(17, 19, 24, 0.1), themeRgb(239, 230, 210, 0.12)};

// ---- With increased-contrast values: light, dark, contrast light, contrast dark ----
// Lines and borders share their increased-contrast values, as do the secondary texts.
inline constexpr QColor contrastLineLight = themeRgb(141, 139, 135);
inline constexpr QColor contrastLineDark = themeRgb(106, 105, 104);
inline constexpr QColor contrastSecondaryLight = themeRgb(85, 81, 73);
inline constexpr QColor contrastSecondaryDark = themeRgb(197, 190, 174);
inline constexpr DynamicColor windowBorder{themeRgb(196, 191, 178), themeRgb(61, 64, 73),
                                           contrastLineLight, contrastLineDark};
inline constexpr DynamicColor separator{themeRgb(231, 226, 215), themeRgb(46, 49, 56),
                                        contrastLineLight, contrastLineDark};
inline constexpr DynamicColor weekGridLine{themeRgb(238, 234, 225), themeRgb(39, 42, 49),
                                           contrastLineLight, contrastLineDark};
inline constexpr DynamicColor divider{themeRgb(241, 237, 228), themeRgb(38, 41, 48),
                                      contrastLineLight, contrastLineDark};
inline constexpr DynamicColor cardBorder{themeRgb(223, 217, 204), themeRgb(55, 58, 67),
                                         contrastLineLight, contrastLineDark};
inline constexpr DynamicColor warningBorder{themeRgb(240, 211, 168), themeRgb(92, 74, 44),
                                            themeRgb(178, 94, 0), themeRgb(255, 179, 92)};
inline constexpr DynamicColor secondaryText{themeRgb(92, 87, 78), themeRgb(163, 157, 145),
                                            contrastSecondaryLight, contrastSecondaryDark};
inline constexpr DynamicColor tertiaryText{themeRgb(110, 105, 95), themeRgb(140, 135, 124),
                                           themeRgb(84, 81, 75), themeRgb(169, 163, 149)};
inline constexpr DynamicColor searchDetailText{themeRgb(77, 73, 64), themeRgb(179, 172, 159),
                                               contrastSecondaryLight, contrastSecondaryDark};

// ---- Shadows: black with an appearance-dependent alpha ----
inline constexpr DynamicColor windowShadow{themeRgb(0, 0, 0, 0.24), themeRgb(0, 0, 0, 0.52)};
inline constexpr DynamicColor cardShadow{themeRgb(0, 0, 0, 0.16), themeRgb(0, 0, 0, 0.4)};
inline constexpr DynamicColor headerShadow{themeRgb(0, 0, 0, 0.12), themeRgb(0, 0, 0, 0)};
inline constexpr DynamicColor dragShadow{themeRgb(0, 0, 0, 0.185), themeRgb(0, 0, 0, 0.185)};

}  // namespace ThemeColors

}  // namespace velmoran
