#include "layout/MonthEdgeTimer.h"

namespace velmoran {

void MonthEdgeTimer::set(std::optional<MonthEdge> edge) {
    if (!edge) {
        if (edge_) stop();
        return;
    }
    if (edge == edge_) return;
    stop();
    edge_ = edge;
    run(clock_.now(), *edge, 0);
}

void MonthEdgeTimer::stop() {
    task_.cancel();
    edge_.reset();
}

void MonthEdgeTimer::run(std::chrono::milliseconds armedAt, MonthEdge edge, int pages) {
    // The handle lives in the timer, so a timer that is gone never wakes.
    task_ = clock_.sleep(armedAt + firstPage + pages * nextPages, [this, armedAt, edge, pages] {
        if (edge_ != edge) return;
        // A page may stop or re-arm the timer; the next sleep is set up before it, and
        // replaced or cancelled by what it does.
        run(armedAt, edge, pages + 1);
        if (onNavigate) onNavigate(edge);
    });
}

}  // namespace velmoran
