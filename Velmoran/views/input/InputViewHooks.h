// What the views of a one-line input need of the application state whichever input they show,
// the panel's or the floating window's: the application state implements it, through the
// interface of each input's own views.
#pragma once

#include <QString>

class QDateTime;

namespace velmoran {

class Announcer;
class Scheduler;
class ScheduleModel;
class SettingsModel;

class InputViewHooks {
public:
    virtual ~InputViewHooks() = default;

    [[nodiscard]] virtual SettingsModel& settings() = 0;
    [[nodiscard]] virtual ScheduleModel& schedule() const = 0;
    // Opens the calendar program on `day`; a refusal raises the automation notice.
    virtual void openCalendarAppOnDay(const QDateTime& day, const QString& source) = 0;
    virtual void openSettings(const QString& via) = 0;
    // Closes the floating window and the panel, then shows the calendar privacy settings.
    virtual void openCalendarPrivacySettings() = 0;
    // What the views ask assistive technology to speak.
    [[nodiscard]] virtual Announcer& announcer() const = 0;
    // The timers of the views.
    [[nodiscard]] virtual Scheduler& viewScheduler() const = 0;
};

}  // namespace velmoran
