// The event writer's hot paths: a create drag's pointer steps, which must redraw (notify) only
// when the swept 15-minute range changes, and the settled-move overlay that every list of
// events in the week and month views goes through (target: 2,000 events with 50 settled moves
// in under 1 ms).
#include <benchmark/benchmark.h>

#include <QTimeZone>
#include <memory>
#include <set>
#include <tuple>

#include "StorelessWriter.h"

namespace velmoran {
namespace {

constexpr int dragSteps = 10000;
constexpr int eventCount = 2000;
constexpr int settledCount = 50;

using Writer = StorelessWriter;

// The y of step i: a slow drag down the whole day.
double stepY(int i) { return 8 + 864.0 * i / dragSteps; }

void BM_CreateDragSteps(benchmark::State& state) {
    std::set<std::tuple<int, int>> ranges;
    for (int i = 0; i < dragSteps; ++i) {
        const WeekCreateRange r = WeekCreateRange::fromDrag(2, 8, stepY(i));
        ranges.emplace(r.startMinute, r.endMinute);
    }
    int notifications = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<Writer>();
        notifications = 0;
        QObject::connect(&w->writer, &EventWriter::phaseChanged, [&] { ++notifications; });
        state.ResumeTiming();
        for (int i = 0; i < dragSteps; ++i) w->writer.updateCreateDrag(2, false, 8, stepY(i));
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    if (notifications != static_cast<int>(ranges.size())) {
        state.SkipWithError("a step within the same slot notified");
    }
    state.counters["steps"] = dragSteps;
    state.counters["notifications"] = notifications;
    state.counters["ranges"] = static_cast<double>(ranges.size());
}

void BM_ApplySettledMoves(benchmark::State& state) {
    Writer w;
    const QDateTime base(QDate(2025, 6, 2), QTime(0, 0), Qt::UTC);
    std::vector<CalendarEvent> events;
    events.reserve(eventCount);
    for (int i = 0; i < eventCount; ++i) {
        CalendarEvent event;
        event.id = QStringLiteral("event-%1").arg(i);
        event.itemID = event.id;
        event.title = QStringLiteral("일정 %1").arg(i);
        event.start = base.addSecs(i * 1800LL);
        event.end = event.start.addSecs(3600);
        events.push_back(event);
    }
    // 50 moves being written; their answers are never delivered (no event loop runs here).
    const EventWriter::MoveSurface surface{EventWriter::MoveSurface::Week{}};
    for (int i = 0; i < settledCount; ++i) {
        const CalendarEvent& event = events[static_cast<std::size_t>(i * 40)];
        const EventWriter::Target target{event.start.addSecs(86400), event.end.addSecs(86400)};
        std::ignore = w.writer.saveMove({event, 0, surface, std::nullopt, {}}, target,
                                        MoveSpan::thisEvent, surface, {});
    }
    if (w.writer.settledMoves().size() != settledCount) state.SkipWithError("moves not settled");
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.writer.applySettledMoves(events));
    }
    state.counters["events"] = eventCount;
    state.counters["settled"] = settledCount;
}

BENCHMARK(BM_CreateDragSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplySettledMoves)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmoran
