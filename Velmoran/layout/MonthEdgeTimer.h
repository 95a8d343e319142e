// Edge paging of a month drag: while the pointer rests in an edge zone the month pages 0.6 s
// after the zone was entered and every 0.8 s after that, the deadlines counted from the
// entry so a slow page never delays the next one.
//
//     ContinuousMonthEdgeClock clock(scheduler);
//     MonthEdgeTimer timer(clock);
//     timer.onNavigate = [](MonthEdge e) { … };
//     timer.set(MonthEdge::next);   // at every pointer move; the same edge keeps counting
//     timer.set(std::nullopt);      // left the zones: stops
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "foundation/Scheduler.h"
#include "layout/MonthKey.h"

namespace velmoran {

// The clock edge paging reads: a duration since its origin, and a cancellable sleep until
// one of its instants.
class MonthEdgeClock {
public:
    virtual ~MonthEdgeClock() = default;
    [[nodiscard]] virtual std::chrono::milliseconds now() const = 0;
    // Runs `wake` once `now` has reached `until`; cancelling or dropping the handle ends the
    // sleep without waking.
    [[nodiscard]] virtual ScheduledAction sleep(std::chrono::milliseconds until,
                                                std::function<void()> wake) = 0;
};

// The monotonic clock of the scheduler, from the instant the clock was made.
class ContinuousMonthEdgeClock final : public MonthEdgeClock {
public:
    // `scheduler` outlives the clock.
    explicit ContinuousMonthEdgeClock(Scheduler& scheduler)
        : scheduler_(scheduler), origin(scheduler.now()) {}

    [[nodiscard]] std::chrono::milliseconds now() const override {
        return scheduler_.now() - origin;
    }
    [[nodiscard]] ScheduledAction sleep(std::chrono::milliseconds until,
                                        std::function<void()> wake) override {
        return scheduler_.after(until - now(), std::move(wake));
    }

private:
    Scheduler& scheduler_;

public:
    const std::chrono::milliseconds origin;
};

class MonthEdgeTimer {
public:
    static constexpr std::chrono::milliseconds firstPage{600};
    static constexpr std::chrono::milliseconds nextPages{800};

    // `clock` outlives the timer.
    explicit MonthEdgeTimer(MonthEdgeClock& clock) : clock_(clock) {}

    // Counts for `edge`: none stops, the edge already counted for goes on counting, another
    // edge starts again from its entry.
    void set(std::optional<MonthEdge> edge);
    void stop();

    [[nodiscard]] std::optional<MonthEdge> edge() const { return edge_; }
    [[nodiscard]] bool isCounting() const { return task_.isPending(); }

    std::function<void(MonthEdge)> onNavigate;  // called at every page

private:
    void run(std::chrono::milliseconds armedAt, MonthEdge edge, int pages);

    MonthEdgeClock& clock_;
    std::optional<MonthEdge> edge_;
    ScheduledAction task_;
};

}  // namespace velmoran
