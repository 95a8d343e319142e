/*
 * Turns a drag's steps into haptic ticks by comparing each target with the last one, with a
 * minimum gap between ticks.
 */
#include "layout/DragHaptics.h"

#include <chrono>

#include "foundation/Scheduler.h"

namespace velmoran {
namespace {

constexpr double minimumSpacingSeconds = 0.06;

// Static because the default clock keeps a reference to it.
const Scheduler& systemScheduler() {
    static const SystemScheduler scheduler;
    return scheduler;
}

}  // namespace

DragHaptics::DragHaptics(std::shared_ptr<platform::HapticPerforming> tickPerformer,
                         std::function<double()> clock)
    : performer(std::move(tickPerformer)),
      now(clock ? std::move(clock) : clockOf(systemScheduler())) {}

std::function<double()> DragHaptics::clockOf(const Scheduler& scheduler) {
    return [&scheduler] { return std::chrono::duration<double>(scheduler.now()).count(); };
}

void DragHaptics::hapticTick(const std::optional<DragTarget>& target, bool quiet) {
    if (!target) {
        outside = true;
        return;
    }
    if (outside) {
        // Coming back over the grid is not a change of target.
        outside = false;
        last = target;
        return;
    }
    if (last == target) return;
    // Stored before the quiet and spacing checks, so a silenced change is not ticked later. After
    // a tick at 1.00 s, a change at 1.05 is dropped and another at 1.07 ticks.
    last = target;
    if (quiet) return;
    const double t = now();
    if (lastFired && t - *lastFired < minimumSpacingSeconds) return;
    lastFired = t;
    if (performer) performer->perform();
}

void DragHaptics::reset(std::optional<DragTarget> target) {
    last = std::move(target);
    lastFired.reset();
    outside = false;
}

}  // namespace velmoran
