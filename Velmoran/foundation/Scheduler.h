// Delays and the monotonic now of the app, behind one interface so that tests advance time
// themselves (tests/support/FakeScheduler.h) instead of waiting.
#pragma once

#include <QObject>
#include <chrono>
#include <functional>

namespace velmoran {

class Scheduler {
public:
    virtual ~Scheduler() = default;

    // Time since an arbitrary fixed point; never goes back.
    [[nodiscard]] virtual std::chrono::milliseconds monotonicNow() const = 0;
    // Runs `action` on the context's thread once `delay` has passed, unless the context is
    // gone by then.
    virtual void runAfter(std::chrono::milliseconds delay, QObject* context,
                          std::function<void()> action) = 0;
};

// Qt's timers and steady clock.
class SystemScheduler final : public Scheduler {
public:
    [[nodiscard]] std::chrono::milliseconds monotonicNow() const override;
    void runAfter(std::chrono::milliseconds delay, QObject* context,
                  std::function<void()> action) override;
};

}  // namespace velmoran
