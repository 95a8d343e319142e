#include "layout/DragHaptics.h"

#include <chrono>

namespace velmoran {
namespace {

constexpr double minimumSpacingSeconds = 0.06;

double monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

DragHaptics::DragHaptics(std::shared_ptr<HapticPerforming> tickPerformer,
                         std::function<double()> clock)
    : performer(std::move(tickPerformer)), now(clock ? std::move(clock) : monotonicSeconds) {}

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
