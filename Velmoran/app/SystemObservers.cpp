/*
 * Funnels the system's time events, a changed today and the day timer into handleDayChange, which
 * updates the state, arms the timer again from it and then runs afterChange. A locale change takes
 * a shorter way through the event filter and touches neither the timer nor afterChange.
 */
#include "app/SystemObservers.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <chrono>

#include "app/AppState.h"
#include "foundation/Log.h"
#include "systemevents/SystemEvents.h"

namespace velmoran {

SystemObservers::SystemObservers(AppState& state, platform::SystemEvents& events,
                                 Scheduler& scheduler, QObject* parent)
    : QObject(parent), state_(state), scheduler_(scheduler) {
    connect(&events, &platform::SystemEvents::woke, this, [this] { handleDayChange(wakeTrigger); });
    connect(&events, &platform::SystemEvents::timeZoneChanged, this,
            [this] { handleDayChange(timeZoneTrigger); });
    connect(&events, &platform::SystemEvents::clockChanged, this,
            [this] { handleDayChange(clockTrigger); });
    // A today that changes while handleDayChange runs is dropped here, as otherwise the routine
    // would start again from within itself. One that changes at another time gets the full
    // routine.
    connect(&state_.display(), &DisplayState::todayChanged, this, [this] {
        if (!handling_) handleDayChange(dayChangedTrigger);
    });
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
    armDayTimer();
}

// The application object is looked up again because it may be gone by now.
SystemObservers::~SystemObservers() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

// Only a zone change calls timeZoneChanged(). A wake goes to dayChanged() as "wake", and a clock
// set goes there as "dayChanged", just like the timer's own firing.
void SystemObservers::handleDayChange(const QString& trigger) {
    Log::app().log(QStringLiteral("day change trigger=%1").arg(trigger));
    handling_ = true;
    if (trigger == timeZoneTrigger) {
        state_.timeZoneChanged();
    } else {
        state_.dayChanged(trigger == wakeTrigger ? QStringLiteral("wake")
                                                 : QStringLiteral("dayChanged"));
    }
    handling_ = false;
    // Must follow the state's update: the wait is worked out from its calendar and time, and after
    // a zone change the old ones would aim at the old zone's midnight.
    armDayTimer();
    if (afterChange) afterChange();
}

// The next start of day of the display calendar, by the app clock; at least a second ahead so
// that a clock that stands still never spins.
void SystemObservers::armDayTimer() {
    const CurrentEventTicker::Context now = state_.context();
    // Stepping by date rather than by 24 hours keeps the target right on days of 23 or 25 hours.
    // At 22:00 on an ordinary day the wait is 7,200,000 ms; 400 ms before midnight it is raised to
    // 1000.
    const QDateTime next = now.calendar.startOfDay(now.calendar.date(now.now).addDays(1));
    const qint64 wait = next.isValid() ? now.now.msecsTo(next) : 86'400'000;
    dayTimer_ = scheduler_.after(std::chrono::milliseconds(std::max<qint64>(wait, 1000)),
                                 [this] { handleDayChange(dayChangedTrigger); });
}

// A filter on the application object sees other objects' events too, so the second test keeps one
// locale change from being handled once per receiver. The base filter returns false, which lets
// the event travel on.
bool SystemObservers::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance()) {
        state_.timeStyleChanged();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velmoran
