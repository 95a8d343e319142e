/*
 * Works out the appearance to draw in and picks the matching value of a colour. The app's setting
 * and the desktop's preferences become an Appearance, which resolve reduces to two questions: dark
 * or light, and raised contrast or not. The process-wide override can settle the second question
 * before the appearance is looked at.
 */
#include "foundation/ThemeColors.h"

#include <atomic>

namespace velmoran {

Appearance effectiveAppearance(AppearanceSetting setting,
                               const platform::DesktopPreferences& desktop) {
    bool dark = false;
    switch (setting) {
        case AppearanceSetting::system:
            dark = desktop.colorScheme == platform::DesktopPreferences::ColorScheme::dark;
            break;
        case AppearanceSetting::light:
            dark = false;
            break;
        case AppearanceSetting::dark:
            dark = true;
            break;
    }
    // Contrast travels in the flag, so the high-contrast names never come from here.
    return {dark ? AppearanceName::dark : AppearanceName::light, desktop.increaseContrast};
}

Appearance plainAppearance(bool dark) {
    return {dark ? AppearanceName::dark : AppearanceName::light, false};
}

bool isDarkAppearance(const Appearance& appearance) {
    switch (appearance.name) {
        case AppearanceName::dark:
        case AppearanceName::highContrastDark:
            return true;
        case AppearanceName::light:
        case AppearanceName::highContrastLight:
            return false;
    }
    return false;
}

namespace ContrastOverride {
namespace {
// Relaxed ordering is enough because no other data is published through this value.
std::atomic<Mode> currentMode{Mode::system};
}

Mode mode() { return currentMode.load(std::memory_order_relaxed); }

void setMode(Mode newMode) { currentMode.store(newMode, std::memory_order_relaxed); }

bool increasesContrast(const Appearance& appearance) {
    switch (mode()) {
        case Mode::on:
            return true;
        case Mode::off:
            return false;
        case Mode::system:
            break;
    }
    return appearance.name == AppearanceName::highContrastLight ||
           appearance.name == AppearanceName::highContrastDark ||
           appearance.increaseContrastSetting;
}
}  // namespace ContrastOverride

QColor DynamicColor::resolve(const Appearance& appearance) const {
    const bool dark = isDarkAppearance(appearance);
    // Colours built from two values skip the contrast question. With raised contrast, cardBorder
    // in light gives (141, 139, 135) instead of (223, 217, 204).
    if (hasContrastValues_ && ContrastOverride::increasesContrast(appearance)) {
        return dark ? contrastDark_ : contrastLight_;
    }
    return dark ? dark_ : light_;
}

}  // namespace velmoran
