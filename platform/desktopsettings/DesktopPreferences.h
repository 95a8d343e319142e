// What the desktop prefers for appearance and accessibility, as its settings portal says.
#pragma once

namespace velmoran::platform {

struct DesktopPreferences {
    enum class ColorScheme { noPreference, dark, light };

    ColorScheme colorScheme = ColorScheme::noPreference;
    bool increaseContrast = false;  // the portal's contrast: higher contrast
    bool reduceMotion = false;      // the portal's reduced-motion

    friend bool operator==(const DesktopPreferences&, const DesktopPreferences&) = default;
};

}  // namespace velmoran::platform
