// How the app hears that time moved under it: the display calendar's next start of day (our
// own timer, armed again at each firing, wake and zone change), the machine waking, the
// system time zone changing, the wall clock being set and the locale changing. Each reaches
// the application state on the main thread; a day change, wake, clock set or zone change logs
// "day change trigger=<name>" first and redraws the status icon after. A new today that the
// panel finds on opening is the same day change, so every date shown moves together.
//
//     SystemObservers observers(state, systemEvents, scheduler);
//     observers.afterChange = [&] { statusItem.updateStatusIcon(); };
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "foundation/Scheduler.h"

namespace velmoran {

namespace platform {
class SystemEvents;
}

class AppState;

class SystemObservers final : public QObject {
    Q_OBJECT

public:
    static inline const QString dayChangedTrigger = QStringLiteral("calendarDayChanged");
    static inline const QString timeZoneTrigger = QStringLiteral("systemTimeZoneDidChange");
    static inline const QString wakeTrigger = QStringLiteral("didWake");
    static inline const QString clockTrigger = QStringLiteral("systemClockDidChange");

    // Watches the application's locale events too; all three outlive the observers.
    SystemObservers(AppState& state, platform::SystemEvents& events, Scheduler& scheduler,
                    QObject* parent = nullptr);
    ~SystemObservers() override;

    // Run after each day change, wake or zone change; the status icon redraws here.
    std::function<void()> afterChange;

    void handleDayChange(const QString& trigger);
    // Whether the next start of day is being waited for.
    [[nodiscard]] bool isDayTimerArmed() const { return dayTimer_.isPending(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void armDayTimer();

    AppState& state_;
    Scheduler& scheduler_;
    ScheduledAction dayTimer_;
    bool handling_ = false;  // inside handleDayChange, whose own new today is no second one
};

}  // namespace velmoran
