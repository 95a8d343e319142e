// The one clock of the app: the system time, or an instant pinned by the launch-time test
// hooks, frozen or running on from launch.
#pragma once

#include <QDateTime>
#include <optional>

namespace velmoran {

struct TestHooks;

struct AppClock {
    std::optional<QDateTime> fixedNow;
    bool running = false;  // with fixedNow: the pinned clock runs on from fixedNow
    QDateTime startedAt;   // system time when the clock was made

    // The current time, computed on each read.
    QDateTime now() const;

    // fixedNow from the hooks' now, running from their clockRunning, started now.
    static AppClock fromHooks(const TestHooks& hooks);
};

}  // namespace velmoran
