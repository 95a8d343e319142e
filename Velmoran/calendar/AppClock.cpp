/*
 * Gives the current time from the system, from a fixed instant, or from that instant plus the time
 * elapsed since the clock was made.
 */
#include "calendar/AppClock.h"

#include "foundation/TestHooks.h"

namespace velmoran {

QDateTime AppClock::now() const {
    if (!fixedNow) return QDateTime::currentDateTimeUtc();
    if (!running) return *fixedNow;
    // Pinned at 09:00 and made at 14:00 system time, the clock reads 09:05 when the system shows
    // 14:05.
    return fixedNow->addMSecs(startedAt.msecsTo(QDateTime::currentDateTimeUtc()));
}

AppClock AppClock::fromHooks(const TestHooks& hooks) {
    return {hooks.now, hooks.clockRunning, QDateTime::currentDateTimeUtc()};
}

}  // namespace velmoran
