// What the settings, guide and feedback views read of the application: the models they show
// and change (the settings, the schedule's calendars, the calendar access, the reminders and
// the update status, each with its own signals), and small parts over the rest that each tell
// of their own changes: the shown today and the clock's style. What the views ask of the
// application is SettingsActions'. Each view takes the parts it uses and follows their
// signals itself.
//
//     const SettingsSources* reads = app->viewHooks().settings;
//     connect(&reads->clock, &SettingsClock::timeStyleChanged, …);  // 12- or 24-hour
#pragma once

#include <QDateTime>
#include <QObject>

#include "calendar/CalendarSource.h"

namespace velmoran {

class AccessState;
class ReminderModel;
class ScheduleModel;
class SettingsModel;
class UpdateStatusModel;

// The shown today, in the views' calendar.
class SettingsToday : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The day of the month of the shown today.
    [[nodiscard]] virtual int dayOfMonth() const = 0;
    // The whole days of the moon's age on the shown today, 0 to 29.
    [[nodiscard]] virtual int moonDay() const = 0;
    // The views' calendar: its time zone and first weekday.
    [[nodiscard]] virtual Calendar calendar() const = 0;

Q_SIGNALS:
    // The shown today changed.
    void todayChanged();
};

// The clock: its style and its now.
class SettingsClock : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual bool uses24Hour() const = 0;
    // The clock's now, for the date of the last update check.
    [[nodiscard]] virtual QDateTime now() const = 0;

Q_SIGNALS:
    // The clock turned to 12 or 24 hours.
    void timeStyleChanged();
};

// What the build and the windows offer. Fixed once the windows are wired, before a view
// reads it, so it has no change signal.
class SettingsOffers {
public:
    virtual ~SettingsOffers() = default;

    // What the about page offers, by the build's switches.
    struct AboutSwitches {
        bool updates = false;
        bool feedback = false;
        bool feedbackAddress = false;  // feedback has somewhere to go
        bool gitHubLink = false;
    };
    [[nodiscard]] virtual AboutSwitches aboutSwitches() const = 0;
    // Release notes can be shown.
    [[nodiscard]] virtual bool hasReleaseNotes() const = 0;
};

// Every part the settings views read; each outlives the views' states.
struct SettingsSources {
    SettingsModel& settings;
    ScheduleModel& schedule;
    AccessState& access;
    ReminderModel& reminders;
    UpdateStatusModel& updates;
    SettingsToday& today;
    SettingsClock& clock;
    const SettingsOffers& offers;
};

}  // namespace velmoran
