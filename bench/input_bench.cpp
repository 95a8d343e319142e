// The input's hot paths: one short line through the bridge and the core, made into a preview
// and a motion update (target: a median under 100 µs); and a search through the bridge over
// 10,000 events (target: under 50 ms).
#include <benchmark/benchmark.h>

#include <QTimeZone>
#include <vector>

#include "SeoulParseRequest.h"
#include "input/CoreBridge.h"
#include "input/InputPreview.h"
#include "input/PreviewMotion.h"

namespace velmoran {
namespace {

ParseRequest seoulRequest() { return testsupport::seoulParseRequest(); }

void BM_LineToPreviewAndMotion(benchmark::State& state) {
    const ParseRequest request = seoulRequest();
    const QString line = QStringLiteral("금요일 3시 스프린트 리뷰 #회사");
    PreviewMotionTracker tracker({true, true, true});
    std::optional<std::vector<PreviewRow>> shown;
    double now = 0;
    for (auto _ : state) {
        const auto reading = CoreBridge::parse(line, request);
        const ParsedEvent* event = reading.ok() ? reading.value().intent.event() : nullptr;
        if (!event) {
            state.SkipWithError("the line was not read as an add");
            break;
        }
        const InputPreview preview =
            InputPreview::make(*event, reading.value().assumptions, line, request.calendars,
                               request.authorization, request.calendar, request.now);
        const auto& rows = std::get<InputPreview::Add>(preview.body).rows;
        benchmark::DoNotOptimize(
            tracker.update(shown, rows, PreviewMotionTracker::Cause::typing, now));
        shown = rows;
        now += 0.05;
    }
}
BENCHMARK(BM_LineToPreviewAndMotion)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_SearchTenThousandEvents(benchmark::State& state) {
    const ParseRequest request = seoulRequest();
    const auto reading = CoreBridge::parse(QStringLiteral("올해 회의 일정 뭐 있어?"), request);
    const SearchQuery* query = reading.ok() ? reading.value().intent.query() : nullptr;
    if (!query) {
        state.SkipWithError("the question was not read as a search");
        return;
    }
    std::vector<CalendarEvent> events;
    events.reserve(10000);
    const QDateTime yearStart(QDate(2026, 1, 1), QTime(0, 0), QTimeZone("Asia/Seoul"));
    for (int i = 0; i < 10000; ++i) {
        CalendarEvent event;
        event.id = QStringLiteral("e%1").arg(i);
        event.title =
            i % 3 == 0 ? QStringLiteral("주간 회의 %1").arg(i % 40) : QStringLiteral("점심");
        event.calendarID = QStringLiteral("w");
        event.start = yearStart.addSecs(qint64{i} * 3150).toUTC();
        event.end = event.start.addSecs(1800 * (1 + i % 4));
        events.push_back(event);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            CoreBridge::search(*query, events, request.calendars, {}, request));
    }
}
BENCHMARK(BM_SearchTenThousandEvents)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmoran

BENCHMARK_MAIN();
