// The month view's hot paths: the grid of a month with every cell's events in display order,
// computed on each redraw (target: 2,000 events in view in at most 4 ms, median), and the
// registry lookups of one drag step while a month transition shows two grids (84 cells, 250
// rows; target: at most 50 µs).
#include <benchmark/benchmark.h>

#include <QTimeZone>
#include <QUuid>
#include <vector>

#include "layout/MonthDragRegistry.h"
#include "layout/MonthLayout.h"

namespace velmoran {
namespace {

constexpr int eventCount = 2000;
constexpr int rowCount = 250;

Calendar seoul() {
    return Calendar{QTimeZone("Asia/Seoul"), 2, 1, QLocale(QStringLiteral("ko_KR"))};
}

// Events over the 42 days of the Monday-first March 2026 grid, from 23 February, an all-day one
// in every tenth, many sharing a start so that titles decide.
std::vector<CalendarEvent> eventsInView(const Calendar& calendar) {
    std::vector<CalendarEvent> events;
    events.reserve(eventCount);
    const QDateTime first = calendar.startOfDay(QDate(2026, 2, 23));
    for (int i = 0; i < eventCount; ++i) {
        CalendarEvent event;
        event.id = QStringLiteral("event-%1").arg(i);
        event.title = QStringLiteral("회의 %1").arg(i % 37);
        const int day = i % 42;
        if (i % 10 == 0) {
            event.isAllDay = true;
            event.start = calendar.startOfDay(QDate(2026, 2, 23).addDays(day));
            event.end = calendar.startOfDay(QDate(2026, 2, 23).addDays(day + 1 + i % 3));
        } else {
            event.start = first.addDays(day).addSecs(3600LL * (8 + i % 5));
            event.end = event.start.addSecs(3600);
        }
        events.push_back(event);
    }
    return events;
}

void BM_MonthLayoutWithDayEvents(benchmark::State& state) {
    const Calendar calendar = seoul();
    const std::vector<CalendarEvent> events = eventsInView(calendar);
    std::size_t listed = 0;
    for (auto _ : state) {
        const MonthLayout layout = MonthLayout::make(2026, 3, calendar);
        const EventDayOrder order(calendar);
        listed = 0;
        for (const auto& week : layout.weeks) {
            for (const MonthLayout::Day& day : week) {
                const auto onDay = eventsOnDay(day.date, events, calendar, order);
                listed += onDay.size();
                benchmark::DoNotOptimize(onDay.data());
            }
        }
    }
    state.counters["events"] = eventCount;
    state.counters["listed"] = static_cast<double>(listed);
}

// The March grid and the April grid of a transition, six weeks each, with rows spread over
// April's cells.
MonthDragRegistry twoGrids(const Calendar& calendar) {
    MonthDragRegistry registry;
    for (const MonthKey month : {MonthKey{2026, 3}, MonthKey{2026, 4}}) {
        const MonthLayout layout = MonthLayout::make(month.year, month.month, calendar);
        const QDate first = calendar.date(layout.startDate());
        const double top = month.month == 3 ? 100 : 700;
        for (int i = 0; i < 42; ++i) {
            const QUuid key = QUuid::createUuid();
            registry.setCellFrame(key, QRectF((i % 7) * 100.0, top + (i / 7) * 100.0, 100, 100));
            registry.setCell(key, {calendar.startOfDay(first.addDays(i)), month});
        }
    }
    for (int i = 0; i < rowCount; ++i) {
        const int cell = i % 42;
        CalendarEvent event;
        event.id = QStringLiteral("row-%1").arg(i);
        const QUuid key = QUuid::createUuid();
        registry.setRowFrame(key, QRectF((cell % 7) * 100.0 + 2,
                                         100 + (cell / 7) * 100.0 + 20 + (i / 42) * 12.0, 96, 12));
        registry.setRow(key, {event, calendar.startOfDay(QDate(2026, 4, 1)), {2026, 4}});
    }
    for (int i = 0; i < 42; ++i) {
        registry.setMoreFrame(QUuid::createUuid(),
                              QRectF((i % 7) * 100.0, 700 + (i / 7) * 100.0 + 85, 100, 15));
    }
    return registry;
}

void BM_DragStepLookups(benchmark::State& state) {
    const Calendar calendar = seoul();
    const MonthDragRegistry registry = twoGrids(calendar);
    const MonthKey shown{2026, 4};
    const QDateTime lastDay = calendar.startOfDay(QDate(2026, 5, 9));
    int step = 0;
    for (auto _ : state) {
        // A pointer crossing the grid: the row, overflow and cell under it, and a cell frame.
        const QPointF p((step * 37) % 700 + 0.5, 700 + (step * 53) % 600 + 0.5);
        ++step;
        benchmark::DoNotOptimize(registry.row(p, shown));
        benchmark::DoNotOptimize(registry.hitsMore(p));
        benchmark::DoNotOptimize(registry.cell(p, shown));
        benchmark::DoNotOptimize(registry.cellFrame(lastDay, shown));
    }
    state.counters["cells"] = static_cast<double>(registry.cellInfo.size());
    state.counters["rows"] = static_cast<double>(registry.rowInfo.size());
}

BENCHMARK(BM_MonthLayoutWithDayEvents)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DragStepLookups)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velmoran
