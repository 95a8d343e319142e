// Delays and the monotonic now, through one object that tests replace with a fake whose time
// moves only when the test advances it.
//
//     ScheduledAction limit = scheduler.after(30s, [this] { giveUp(); });
//     limit.cancel();          // or let `limit` go out of scope: the action never runs
//
//     FakeScheduler fake;      // in a test
//     fake.after(2s, action);
//     fake.advance(2s);        // runs `action` now, on the calling thread
//
// Actions run on the main thread (the thread of the scheduler's calls) and never after their
// handle is gone.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace velmoran {

// The handle of one delayed action; move-only. Cancelling it, or destroying it, keeps the
// action from running.
class ScheduledAction {
public:
    ScheduledAction() = default;
    explicit ScheduledAction(std::shared_ptr<bool> pending) : pending_(std::move(pending)) {}
    ~ScheduledAction() { cancel(); }
    ScheduledAction(ScheduledAction&& other) noexcept = default;
    ScheduledAction& operator=(ScheduledAction&& other) noexcept {
        if (this != &other) {
            cancel();
            pending_ = std::move(other.pending_);
        }
        return *this;
    }
    ScheduledAction(const ScheduledAction&) = delete;
    ScheduledAction& operator=(const ScheduledAction&) = delete;

    void cancel() {
        if (pending_) *pending_ = false;
        pending_.reset();
    }
    // The action has neither run nor been cancelled.
    [[nodiscard]] bool isPending() const { return pending_ && *pending_; }

private:
    std::shared_ptr<bool> pending_;
};

class Scheduler {
public:
    virtual ~Scheduler() = default;

    // Time since an arbitrary fixed start; it never goes back.
    [[nodiscard]] virtual std::chrono::milliseconds now() const = 0;
    // Runs `action` once `delay` has passed, unless the handle is cancelled or gone first.
    [[nodiscard]] virtual ScheduledAction after(std::chrono::milliseconds delay,
                                                std::function<void()> action) = 0;

    // The same for a delay that belongs to an object's life: `context` keeps the handle, so
    // the action never runs once the context is destroyed. Call it on the context's thread.
    void runAfter(std::chrono::milliseconds delay, QObject* context, std::function<void()> action);
};

// Qt's timers and the monotonic clock, whose `now` is the system's uptime. Call it from the
// main thread.
class SystemScheduler final : public Scheduler {
public:
    [[nodiscard]] std::chrono::milliseconds now() const override;
    [[nodiscard]] ScheduledAction after(std::chrono::milliseconds delay,
                                        std::function<void()> action) override;
};

// Time that moves only by `advance`, which runs every action that falls due, in the order of
// their due times (the order they were made for equal ones).
class FakeScheduler final : public Scheduler {
public:
    [[nodiscard]] std::chrono::milliseconds now() const override { return now_; }
    [[nodiscard]] ScheduledAction after(std::chrono::milliseconds delay,
                                        std::function<void()> action) override;

    void advance(std::chrono::milliseconds by);
    // Actions made and neither run nor cancelled.
    [[nodiscard]] int pendingCount() const;

private:
    struct Entry {
        std::chrono::milliseconds due;
        std::shared_ptr<bool> pending;
        std::function<void()> action;
    };
    std::chrono::milliseconds now_{0};
    std::vector<Entry> entries_;
};

}  // namespace velmoran
