// What the settings, guide and feedback views ask of the application: pages of the desktop's
// settings and links, the windows the about page opens, and spoken lines. The application
// implements it; what the views read is SettingsSources'.
#pragma once

#include <QString>

#include "foundation/Announcer.h"
#include "services/ExternalOpener.h"
#include "views/settings/SettingsRules.h"

namespace velmoran {

class SettingsActions {
public:
    virtual ~SettingsActions() = default;

    // False when nothing was opened (a settings page the desktop has no program for).
    virtual bool openExternal(const ExternalTarget& target) = 0;
    // Closes the panel and opens the desktop's calendar privacy page; false when nothing was.
    virtual bool openCalendarPrivacySettings() = 0;
    virtual void announce(const QString& text, AnnouncementPriority priority) = 0;

    // ---- the windows; `via` is "settings" ----
    virtual void openWhatsNew() = 0;
    virtual void openLicenses() = 0;
    virtual void openOnboardingFromSettings() = 0;
    virtual void openFeedback(const QString& via) = 0;
    virtual void openBugReport(const QString& via) = 0;
};

// What a button into the desktop's settings shows under itself once pressed: nothing when it
// opened something, else the notice that nothing was found, which is also said aloud.
inline QString unopenedNoticeAfter(bool opened, SettingsActions& actions) {
    if (opened) return {};
    actions.announce(settingsUnopenedNotice(), AnnouncementPriority::high);
    return settingsUnopenedNotice();
}

}  // namespace velmoran
