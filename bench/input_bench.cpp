// The input's hot paths: one short line through the bridge and the core, made into a preview
// and a motion update (target: a median under 100 µs); a search through the bridge over
// 10,000 events (target: under 50 ms), and the first one after one event changed (target: at
// most 20 ms); and the presentation of a large answer: 1,000 hits over
// 200 calendars, or 62 free days of 10 slots each (target: under 5 ms each).
#include <benchmark/benchmark.h>

#include <QTimeZone>
#include <optional>
#include <vector>

#include "SeoulParseRequest.h"
#include "input/CoreBridge.h"
#include "input/InputPreview.h"
#include "input/PreviewMotion.h"
#include "input/SearchPresentation.h"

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

// 10,000 events over 2026: a third of them "주간 회의 N", the rest "점심".
std::vector<CalendarEvent> tenThousandEvents() {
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
    return events;
}

const SearchQuery* yearQuestion(benchmark::State& state, const ParseRequest& request,
                                std::optional<ParsedInput>& reading) {
    auto read = CoreBridge::parse(QStringLiteral("올해 회의 일정 뭐 있어?"), request);
    if (read.ok()) reading = std::move(read).value();
    const SearchQuery* query = reading ? reading->intent.query() : nullptr;
    if (!query) state.SkipWithError("the question was not read as a search");
    return query;
}

void BM_SearchTenThousandEvents(benchmark::State& state) {
    const ParseRequest request = seoulRequest();
    std::optional<ParsedInput> reading;
    const SearchQuery* query = yearQuestion(state, request, reading);
    if (!query) return;
    // Converted once, as the session does per schedule change; each search reads them.
    const auto prepared = CoreBridge::searchEvents(shareEvents(tenThousandEvents()),
                                                   request.calendars, request.calendar);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CoreBridge::search(*query, *prepared, {}, request));
    }
}
BENCHMARK(BM_SearchTenThousandEvents)->Unit(benchmark::kMillisecond);

// The first search after a change of one event: the events as the store now gives them made
// for the core from the last ones, then the search (target: at most 20 ms). With argument 0
// every event is converted anew, as before a search kept what it had converted.
void BM_FirstSearchAfterChange(benchmark::State& state) {
    const ParseRequest request = seoulRequest();
    std::optional<ParsedInput> reading;
    const SearchQuery* query = yearQuestion(state, request, reading);
    if (!query) return;
    std::vector<CalendarEvent> events = tenThousandEvents();
    auto prepared =
        CoreBridge::searchEvents(shareEvents(events), request.calendars, request.calendar);
    int change = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CalendarEvent& changed = events[std::size_t(change * 7919 % 10000)];
        changed.title = QStringLiteral("주간 회의 바뀜 %1").arg(++change);
        SharedEvents fresh = shareEvents(events);
        state.ResumeTiming();
        prepared = CoreBridge::searchEvents(std::move(fresh), request.calendars, request.calendar,
                                            state.range(0) == 1 ? prepared.get() : nullptr);
        benchmark::DoNotOptimize(CoreBridge::search(*query, *prepared, {}, request));
    }
}
BENCHMARK(BM_FirstSearchAfterChange)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

std::vector<CalendarInfo> twoHundredCalendars() {
    std::vector<CalendarInfo> calendars;
    for (int i = 0; i < 200; ++i) {
        CalendarInfo info;
        info.id = QStringLiteral("c%1").arg(i);
        // Every title twice, in two accounts: the display names need the accounts.
        info.title = QStringLiteral("캘린더 %1").arg(i / 2);
        info.sourceTitle = QStringLiteral("계정 %1").arg(i % 2);
        info.color = {0.1 * (i % 10), 0.5, 0.5};
        calendars.push_back(info);
    }
    return calendars;
}

void BM_PresentThousandHits(benchmark::State& state) {
    const ParseRequest request = seoulRequest();
    const std::vector<CalendarInfo> calendars = twoHundredCalendars();
    SearchQuery query;
    query.rangeStart = {2026, 1, 1, 0, 0};
    query.rangeEnd = {2027, 1, 1, 0, 0};
    query.keywords = QStringList{QStringLiteral("회의")};
    std::vector<SearchAnswer::Hit> hits;
    const QDateTime yearStart(QDate(2026, 1, 1), QTime(9, 0), QTimeZone("Asia/Seoul"));
    for (int i = 0; i < 1000; ++i) {
        CalendarEvent event;
        event.id = QStringLiteral("e%1").arg(i);
        event.title = QStringLiteral("주간 회의 %1").arg(i);
        event.start = yearStart.addSecs(qint64{i} * 31'000).toUTC();
        event.end = event.start.addSecs(3600);
        event.isAllDay = i % 7 == 0;
        event.calendarID = calendars[static_cast<std::size_t>(i % 200)].id;
        hits.push_back({event, request.calendar.startOfDay(event.start)});
    }
    const SearchAnswer answer{query, SearchAnswer::Events{hits}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            SearchPresentation::make(answer, calendars, request.calendar, request.now, {}, false));
    }
}
BENCHMARK(BM_PresentThousandHits)->Unit(benchmark::kMillisecond);

void BM_PresentSixtyTwoFreeDays(benchmark::State& state) {
    const ParseRequest request = seoulRequest();
    SearchQuery query;
    query.kind = SearchQuery::Kind::freeTime;
    query.rangeStart = {2026, 3, 1, 0, 0};
    query.rangeEnd = {2026, 6, 1, 0, 0};
    SearchAnswer::FreeTime body;
    body.truncated = true;
    const QDate first(2026, 3, 1);
    for (int d = 0; d < 62; ++d) {
        const QDate date = first.addDays(d);
        SearchAnswer::FreeDay day;
        day.day = request.calendar.startOfDay(date);
        day.dayWall = {date.year(), date.month(), date.day(), 0, 0};
        day.window = {0, 1440};
        for (int s = 0; s < 10; ++s) {
            const WallTime start{date.year(), date.month(), date.day(), 2 * s + 1, 0};
            const WallTime end{date.year(), date.month(), date.day(), 2 * s + 2, 30};
            day.freeSlots.push_back({start, end, day.day.addSecs((2 * s + 1) * 3600),
                                     day.day.addSecs((2 * s + 2) * 3600 + 1800)});
        }
        body.days.push_back(day);
    }
    const SearchAnswer answer{query, body};
    for (auto _ : state) {
        benchmark::DoNotOptimize(SearchPresentation::make(
            answer, request.calendars, request.calendar, request.now, {}, false));
    }
}
BENCHMARK(BM_PresentSixtyTwoFreeDays)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmoran

BENCHMARK_MAIN();
