// The settings and guide windows' views' way into the application: the models they change, the
// shown today and clock style, and the windows they open, through SettingsViewHooks. The
// application state owns it and hands it to the views through `AppStateObject`. Main thread only.
#pragma once

#include "views/settings/SettingsViewHooks.h"

namespace velmoran {

class AppState;

class SettingsViewLink final : public SettingsViewHooks {
public:
    // `app` owns the object and outlives it.
    explicit SettingsViewLink(AppState& app) : app_(app) {}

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
    AppState& app_;
};

}  // namespace velmoran
