// What the settings views read of the application state and the handlers they call: the
// application state implements it, SettingsViewState wraps it.
#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>

#include "services/ExternalOpener.h"

namespace velmoran {

class AccessState;
class Announcer;
class ReminderModel;
class ScheduleModel;
class SettingsModel;
class UpdateStatusModel;
struct Calendar;

class SettingsViewHooks {
public:
    virtual ~SettingsViewHooks() = default;

    [[nodiscard]] virtual SettingsModel& settings() = 0;
    [[nodiscard]] virtual ScheduleModel& schedule() const = 0;
    [[nodiscard]] virtual AccessState& access() const = 0;
    [[nodiscard]] virtual ReminderModel& reminders() const = 0;
    [[nodiscard]] virtual UpdateStatusModel& updates() const = 0;
    [[nodiscard]] virtual Announcer& announcer() const = 0;
    virtual void openExternal(const ExternalTarget& target) = 0;
    // The day of the month of the shown today, in the display calendar.
    [[nodiscard]] virtual int todayDayOfMonth() const = 0;
    // The whole days of the moon's age on the shown today, 0 to 29.
    [[nodiscard]] virtual int moonDay() const = 0;
    // Calls `changed` in `context` each time the shown today changes, while `context` lives.
    virtual void onTodayChange(QObject* context, std::function<void()> changed) = 0;
    // The first weekday of the views' calendar, 1 Sunday … 7 Saturday.
    [[nodiscard]] virtual int firstWeekday() const = 0;
    [[nodiscard]] virtual bool uses24Hour() const = 0;
    // Calls `changed` in `context` each time the clock style changes, while `context` lives.
    virtual void onTimeStyleChange(QObject* context, std::function<void()> changed) = 0;
    // Closes the panel and opens the desktop's calendar privacy page.
    virtual void openCalendarPrivacySettings() = 0;
    // The clock's now and the views' calendar, for the date of the last update check.
    [[nodiscard]] virtual QDateTime settingsNow() const = 0;
    [[nodiscard]] virtual Calendar displayCalendar() const = 0;
    // Release notes can be shown, and the window that shows them.
    [[nodiscard]] virtual bool hasReleaseNotes() const = 0;
    virtual void openWhatsNew() = 0;

    // What the about page offers, by the build's switches.
    struct AboutSwitches {
        bool updates = false;
        bool feedback = false;
        bool feedbackAddress = false;  // feedback has somewhere to go
        bool gitHubLink = false;
    };
    [[nodiscard]] virtual AboutSwitches aboutSwitches() const = 0;
    // The about page's windows; `via` is "settings".
    virtual void openLicenses() = 0;
    virtual void openOnboardingFromSettings() = 0;
    virtual void openFeedback(const QString& via) = 0;
    virtual void openBugReport(const QString& via) = 0;
};

}  // namespace velmoran
