// What the settings and guide windows' views read of the state and the windows they open.
#include "app/SettingsViewLink.h"

#include "app/AppState.h"
#include "services/ExternalActions.h"

namespace velmoran {

SettingsModel& SettingsViewLink::settings() { return app_.settings(); }

ScheduleModel& SettingsViewLink::schedule() const { return app_.schedule(); }

AccessState& SettingsViewLink::access() const { return app_.access(); }

ReminderModel& SettingsViewLink::reminders() const { return app_.reminders(); }

UpdateStatusModel& SettingsViewLink::updates() const { return app_.updates(); }

Announcer& SettingsViewLink::announcer() const { return app_.announcer(); }

void SettingsViewLink::openExternal(const ExternalTarget& target) {
    app_.actions().openExternal(target);
}

int SettingsViewLink::todayDayOfMonth() const {
    const DisplayState& display = app_.display();
    return display.today().toTimeZone(display.calendar().timeZone).date().day();
}

int SettingsViewLink::moonDay() const { return app_.moonDay(); }

void SettingsViewLink::onTodayChange(QObject* context, std::function<void()> changed) {
    QObject::connect(&app_.display(), &DisplayState::todayChanged, context, std::move(changed));
}

int SettingsViewLink::firstWeekday() const { return app_.display().calendar().firstWeekday; }

bool SettingsViewLink::uses24Hour() const { return app_.uses24Hour(); }

void SettingsViewLink::onTimeStyleChange(QObject* context, std::function<void()> changed) {
    QObject::connect(&app_, &AppState::uses24HourChanged, context, std::move(changed));
}

void SettingsViewLink::openCalendarPrivacySettings() { app_.openCalendarPrivacySettings(); }

QDateTime SettingsViewLink::settingsNow() const { return app_.clock().now(); }

Calendar SettingsViewLink::displayCalendar() const { return app_.display().calendar(); }

bool SettingsViewLink::hasReleaseNotes() const {
    const WindowRequests& requests = app_.windowRequests();
    return requests.hasReleaseNotes && requests.hasReleaseNotes();
}

void SettingsViewLink::openWhatsNew() {
    if (app_.windowRequests().openWhatsNew) app_.windowRequests().openWhatsNew();
}

SettingsViewHooks::AboutSwitches SettingsViewLink::aboutSwitches() const {
    const WindowLink& windows = app_.windowLink();
    return {windows.updatesEnabled(), app_.feedbackEnabled, windows.feedbackURL().has_value(),
            app_.gitHubLinkEnabled};
}

void SettingsViewLink::openLicenses() {
    if (app_.windowRequests().openLicenses) app_.windowRequests().openLicenses();
}

void SettingsViewLink::openOnboardingFromSettings() {
    if (app_.windowRequests().openOnboarding)
        app_.windowRequests().openOnboarding(OnboardingModel::Via::settings);
}

void SettingsViewLink::openFeedback(const QString& via) {
    if (app_.windowRequests().openFeedback) app_.windowRequests().openFeedback(via);
}

void SettingsViewLink::openBugReport(const QString& via) {
    if (app_.windowRequests().openBugReport) app_.windowRequests().openBugReport(via);
}

}  // namespace velmoran
