// The windows' operations that the state and its models reach: opening each window, asking for
// release notes, closing the floating input and the desktop's reduced-motion wish. The window
// wiring installs them all in one call; each holds the windows weakly, and an empty one (before
// the wiring, or once the windows are gone) does nothing and answers false.
#pragma once

#include <QString>
#include <functional>

#include "windows/OnboardingModel.h"

namespace velmoran {

struct WindowRequests {
    std::function<void(const QString& via)> openSettings;
    std::function<void()> openLicenses;
    std::function<void(OnboardingModel::Via via)> openOnboarding;
    std::function<void()> openWhatsNew;
    std::function<void(const QString& via)> openBugReport;
    std::function<void(const QString& via)> openFeedback;
    std::function<void()> openAbout;
    std::function<bool()> hasReleaseNotes;
    std::function<void(const QString& reason)> closeSpotlight;
    // Whether the desktop asks for reduced motion.
    std::function<bool()> reduceMotion;
};

}  // namespace velmoran
