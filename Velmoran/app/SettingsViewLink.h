// The settings, guide and feedback views' way into the application: what they ask of it (pages
// of the desktop's settings, the windows the about page opens, spoken lines) as
// SettingsActions, and what they read as its `sources()`: the models they show and change and
// the parts over the shown today, the clock and what the build offers. What it hands on comes
// in its Context; the application state owns it and hands it to the views through
// `AppStateObject`. Main thread only.
#pragma once

#include "app/SettingsSourceLinks.h"
#include "app/WindowRequests.h"
#include "views/settings/SettingsActions.h"

namespace velmoran {

class ExternalActions;

class SettingsViewLink final : public SettingsActions {
public:
    // Every model outlives the object; the requests and the switches are the state's own, read
    // when asked, as the window wiring and the tests set them after the launch.
    struct Context {
        SettingsModel& settings;
        ScheduleModel& schedule;
        AccessState& access;
        ReminderModel& reminders;
        UpdateStatusModel& updates;
        Announcer& announcer;
        ExternalActions& actions;
        DisplayState& display;
        AppClock clock;
        ClockStyleSource clockStyle;
        const WindowRequests& windowRequests;
        const WindowLink& windows;
        const bool& feedbackEnabled;
        const bool& gitHubLinkEnabled;
        std::function<int()> moonDay;
        std::function<bool()> openCalendarPrivacySettings;
    };

    explicit SettingsViewLink(Context context);

    // What the views read, over the same models; it lives as long as the object.
    [[nodiscard]] const SettingsSources& sources() const { return sources_; }

    bool openExternal(const ExternalTarget& target) override;
    bool openCalendarPrivacySettings() override;
    void announce(const QString& text, AnnouncementPriority priority) override;
    void openWhatsNew() override;
    void openLicenses() override;
    void openOnboardingFromSettings() override;
    void openFeedback(const QString& via) override;
    void openBugReport(const QString& via) override;

private:
    Context context_;
    SettingsTodayLink today_;
    SettingsClockLink clock_;
    SettingsOffersLink offers_;
    SettingsSources sources_;
};

}  // namespace velmoran
