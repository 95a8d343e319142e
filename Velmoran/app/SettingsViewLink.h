// The settings and guide windows' views' way into the application: the models they change, the
// shown today and clock style, and the windows they open, through SettingsViewHooks. What it
// hands on comes in its Context; the application state owns it and hands it to the views
// through `AppStateObject`. Main thread only.
#pragma once

#include "app/ClockStyleSource.h"
#include "app/WindowRequests.h"
#include "calendar/AppClock.h"
#include "views/settings/SettingsViewHooks.h"

namespace velmoran {

class DisplayState;
class ExternalActions;
class WindowLink;

class SettingsViewLink final : public SettingsViewHooks {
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
        std::function<void()> openCalendarPrivacySettings;
    };

    explicit SettingsViewLink(Context context) : context_(std::move(context)) {}

    [[nodiscard]] SettingsModel& settings() override;
    [[nodiscard]] ScheduleModel& schedule() const override;
    [[nodiscard]] AccessState& access() const override;
    [[nodiscard]] ReminderModel& reminders() const override;
    [[nodiscard]] UpdateStatusModel& updates() const override;
    [[nodiscard]] Announcer& announcer() const override;
    void openExternal(const ExternalTarget& target) override;
    [[nodiscard]] int todayDayOfMonth() const override;
    [[nodiscard]] int moonDay() const override;
    void onTodayChange(QObject* context, std::function<void()> changed) override;
    [[nodiscard]] int firstWeekday() const override;
    [[nodiscard]] bool uses24Hour() const override;
    void onTimeStyleChange(QObject* context, std::function<void()> changed) override;
    void openCalendarPrivacySettings() override;
    [[nodiscard]] QDateTime settingsNow() const override;
    [[nodiscard]] Calendar displayCalendar() const override;
    [[nodiscard]] bool hasReleaseNotes() const override;
    void openWhatsNew() override;
    [[nodiscard]] AboutSwitches aboutSwitches() const override;
    void openLicenses() override;
    void openOnboardingFromSettings() override;
    void openFeedback(const QString& via) override;
    void openBugReport(const QString& via) override;

private:
    Context context_;
};

}  // namespace velmoran
