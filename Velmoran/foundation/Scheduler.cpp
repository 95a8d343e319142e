#include "foundation/Scheduler.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>

namespace velmoran {
namespace {

// Holds a delayed action's handle for as long as its context lives.
class ScheduledActionKeeper final : public QObject {
public:
    explicit ScheduledActionKeeper(QObject* context) : QObject(context) {}
    ScheduledAction action;
};

}  // namespace

void Scheduler::runAfter(std::chrono::milliseconds delay, QObject* context,
                         std::function<void()> action) {
    auto* keeper = new ScheduledActionKeeper(context);
    keeper->action = after(
        delay, [keeper = QPointer<ScheduledActionKeeper>(keeper), action = std::move(action)] {
            // The keeper holds only the handle; the action itself lives in this closure.
            delete keeper.data();
            action();
        });
}

std::chrono::milliseconds SystemScheduler::now() const {
    // The monotonic clock counts from the system's start, so this is the uptime: far from 0
    // whenever the app runs, which the guards that compare with a first value of 0 rely on.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

ScheduledAction SystemScheduler::after(std::chrono::milliseconds delay,
                                       std::function<void()> action) {
    auto pending = std::make_shared<bool>(true);
    QTimer::singleShot(delay, QCoreApplication::instance(), [pending, action = std::move(action)] {
        if (!*pending) return;
        *pending = false;
        action();
    });
    return ScheduledAction(std::move(pending));
}

ScheduledAction FakeScheduler::after(std::chrono::milliseconds delay,
                                     std::function<void()> action) {
    auto pending = std::make_shared<bool>(true);
    entries_.push_back(
        {now_ + std::max(delay, std::chrono::milliseconds(0)), pending, std::move(action)});
    return ScheduledAction(std::move(pending));
}

void FakeScheduler::advance(std::chrono::milliseconds by) {
    const std::chrono::milliseconds until = now_ + by;
    for (;;) {
        // The earliest pending action due by then; an action may add or cancel others.
        std::erase_if(entries_, [](const Entry& entry) { return !*entry.pending; });
        const auto next =
            std::min_element(entries_.begin(), entries_.end(),
                             [](const Entry& a, const Entry& b) { return a.due < b.due; });
        if (next == entries_.end() || next->due > until) break;
        now_ = std::max(now_, next->due);
        Entry entry = std::move(*next);
        entries_.erase(next);
        *entry.pending = false;
        entry.action();
    }
    now_ = until;
}

int FakeScheduler::pendingCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& entry) { return *entry.pending; }));
}

}  // namespace velmoran
