// When a drag deserves a haptic tick: each time its target changes (a new slot, a new start),
// never for the first target after the pointer came back over the grid, never while quiet,
// and at most one every 0.06 seconds.
//
//     DragHaptics haptics(std::make_shared<platform::RecordingHapticPerformer>(),
//                         DragHaptics::clockOf(fakeScheduler));
//     haptics.reset(DragTarget::of(slotA));  // the drag starts on A: silent
//     haptics.hapticTick(DragTarget::of(slotB), false);  // ticks
//     haptics.reset();  // the drag ended
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "haptics/HapticPerformer.h"

namespace velmoran {

class Scheduler;

// Any value that compares with ==; two targets are the same when they hold the same type and
// equal values.
class DragTarget {
public:
    template <typename T>
    static DragTarget of(T value) {
        return DragTarget(std::make_shared<const Holder<T>>(std::move(value)));
    }
    bool operator==(const DragTarget& other) const { return value_->equals(*other.value_); }

private:
    struct Value {
        virtual ~Value() = default;
        [[nodiscard]] virtual bool equals(const Value& other) const = 0;
    };
    template <typename T>
    struct Holder final : Value {
        explicit Holder(T v) : value(std::move(v)) {}
        [[nodiscard]] bool equals(const Value& other) const override {
            const auto* same = dynamic_cast<const Holder<T>*>(&other);
            return same != nullptr && same->value == value;
        }
        T value;
    };
    explicit DragTarget(std::shared_ptr<const Value> value) : value_(std::move(value)) {}

    std::shared_ptr<const Value> value_;
};

class DragHaptics {
public:
    // `clock` gives seconds on a clock that never goes back; by default the system scheduler's
    // monotonic now.
    explicit DragHaptics(std::shared_ptr<platform::HapticPerforming> tickPerformer =
                             std::make_shared<platform::SystemHapticPerformer>(),
                         std::function<double()> clock = {});

    // The monotonic now of `scheduler` in seconds; the scheduler must outlive the clock.
    [[nodiscard]] static std::function<double()> clockOf(const Scheduler& scheduler);

    // One drag step over `target` (none: over no target). Ticks when it is due.
    void hapticTick(const std::optional<DragTarget>& target, bool quiet);
    // A drag starts on `target` (staying there is silent) or, with none, has ended.
    void reset(std::optional<DragTarget> target = std::nullopt);

    std::shared_ptr<platform::HapticPerforming> performer;
    std::function<double()> now;
    std::optional<DragTarget> last;   // the last target seen
    std::optional<double> lastFired;  // when the last tick was performed
    bool outside = false;             // the drag is over no target
};

}  // namespace velmoran
