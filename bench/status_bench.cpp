// The status item's text over a day of 1,000 events: which one is current, when the text
// next changes, and the text itself measured in the status font. Each should take at most
// 0.2 ms, since the ticker runs them on the main thread at every boundary.
#include <benchmark/benchmark.h>

#include <QTimeZone>

#include "windows/StatusText.h"

namespace velmoran {
namespace {

constexpr int eventCount = 1000;

std::vector<CalendarEvent> dayOfEvents() {
    const QDateTime day(QDate(2026, 3, 2), QTime(0, 0), QTimeZone::utc());
    std::vector<CalendarEvent> events;
    events.reserve(eventCount);
    for (int i = 0; i < eventCount; ++i) {
        CalendarEvent e;
        e.id = QStringLiteral("event-%1").arg(i);
        e.title = QStringLiteral("회의 %1").arg(i);
        e.start = day.addSecs(i * 86);
        e.end = e.start.addSecs(1800 + (i % 7) * 600);
        e.calendarID = QStringLiteral("calendar-%1").arg(i % 5);
        e.isAllDay = i % 50 == 0;
        events.push_back(e);
    }
    return events;
}

const QDateTime noon(QDate(2026, 3, 2), QTime(12, 0, 30), QTimeZone::utc());
const QSet<QString> hidden{QStringLiteral("calendar-4")};

void BM_CurrentEventForStatus(benchmark::State& state) {
    const std::vector<CalendarEvent> events = dayOfEvents();
    for (auto _ : state) benchmark::DoNotOptimize(currentEventForStatus(events, noon, hidden));
}

void BM_NextStatusBoundary(benchmark::State& state) {
    const std::vector<CalendarEvent> events = dayOfEvents();
    for (auto _ : state) benchmark::DoNotOptimize(nextStatusBoundary(events, noon, hidden));
}

void BM_MakeStatusText(benchmark::State& state) {
    // Long enough that every candidate is measured before the time alone fits.
    const QString title = QStringLiteral("분기 실적 발표 및 다음 분기 계획 검토 회의");
    for (auto _ : state) {
        benchmark::DoNotOptimize(makeStatusText(title, 7530, true, false, statusTextWidth, 60));
    }
}

}  // namespace

BENCHMARK(BM_CurrentEventForStatus)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NextStatusBoundary)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MakeStatusText)->Unit(benchmark::kMicrosecond);

}  // namespace velmoran
