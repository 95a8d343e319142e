// What the settings and guide windows' views read of the state and the windows they open.
#include "app/SettingsViewLink.h"

#include "app/DisplayState.h"
#include "app/WindowLink.h"
#include "services/ExternalActions.h"

namespace velmoran {

SettingsModel& SettingsViewLink::settings() { return context_.settings; }

ScheduleModel& SettingsViewLink::schedule() const { return context_.schedule; }

AccessState& SettingsViewLink::access() const { return context_.access; }

ReminderModel& SettingsViewLink::reminders() const { return context_.reminders; }

UpdateStatusModel& SettingsViewLink::updates() const { return context_.updates; }

Announcer& SettingsViewLink::announcer() const { return context_.announcer; }

void SettingsViewLink::openExternal(const ExternalTarget& target) {
    context_.actions.openExternal(target);
}

int SettingsViewLink::todayDayOfMonth() const {
    const DisplayState& display = context_.display;
    return display.today().toTimeZone(display.calendar().timeZone).date().day();
}

int SettingsViewLink::moonDay() const { return context_.moonDay(); }

void SettingsViewLink::onTodayChange(QObject* context, std::function<void()> changed) {
    QObject::connect(&context_.display, &DisplayState::todayChanged, context, std::move(changed));
}

int SettingsViewLink::firstWeekday() const { return context_.display.calendar().firstWeekday; }

bool SettingsViewLink::uses24Hour() const { return context_.clockStyle.uses24Hour(); }

void SettingsViewLink::onTimeStyleChange(QObject* context, std::function<void()> changed) {
    context_.clockStyle.follow(context, std::move(changed));
}

void SettingsViewLink::openCalendarPrivacySettings() { context_.openCalendarPrivacySettings(); }

QDateTime SettingsViewLink::settingsNow() const { return context_.clock.now(); }

Calendar SettingsViewLink::displayCalendar() const { return context_.display.calendar(); }

bool SettingsViewLink::hasReleaseNotes() const {
    const WindowRequests& requests = context_.windowRequests;
    return requests.hasReleaseNotes && requests.hasReleaseNotes();
}

void SettingsViewLink::openWhatsNew() {
    if (context_.windowRequests.openWhatsNew) context_.windowRequests.openWhatsNew();
}

SettingsViewHooks::AboutSwitches SettingsViewLink::aboutSwitches() const {
    const WindowLink& windows = context_.windows;
    return {windows.updatesEnabled(), context_.feedbackEnabled, windows.feedbackURL().has_value(),
            context_.gitHubLinkEnabled};
}

void SettingsViewLink::openLicenses() {
    if (context_.windowRequests.openLicenses) context_.windowRequests.openLicenses();
}

void SettingsViewLink::openOnboardingFromSettings() {
    if (context_.windowRequests.openOnboarding)
        context_.windowRequests.openOnboarding(OnboardingModel::Via::settings);
}

void SettingsViewLink::openFeedback(const QString& via) {
    if (context_.windowRequests.openFeedback) context_.windowRequests.openFeedback(via);
}

void SettingsViewLink::openBugReport(const QString& via) {
    if (context_.windowRequests.openBugReport) context_.windowRequests.openBugReport(via);
}

}  // namespace velmoran
