// What the settings views read of the application state and the handlers they call: the
// application state implements it, SettingsViewState wraps it.
#pragma once

#include <QObject>
#include <functional>

#include "services/ExternalOpener.h"

namespace velmoran {

class Announcer;
class SettingsModel;

class SettingsViewHooks {
public:
    virtual ~SettingsViewHooks() = default;

    [[nodiscard]] virtual SettingsModel& settings() = 0;
    [[nodiscard]] virtual Announcer& announcer() const = 0;
    virtual void openExternal(const ExternalTarget& target) = 0;
    // The day of the month of the shown today, in the display calendar.
    [[nodiscard]] virtual int todayDayOfMonth() const = 0;
    // The whole days of the moon's age on the shown today, 0 to 29.
    [[nodiscard]] virtual int moonDay() const = 0;
    // Calls `changed` in `context` each time the shown today changes, while `context` lives.
    virtual void onTodayChange(QObject* context, std::function<void()> changed) = 0;
};

}  // namespace velmoran
