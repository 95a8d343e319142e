// The application state's hot paths: the current-event ticker's refresh over a loaded window
// of 1,000 events (each wake of the status item runs it on the main thread; under 0.5 ms),
// the day list of a crowded week column of 500 events (under 5 ms), and a keystroke in the
// month quick add while its parser takes 50 ms (under 1 ms: the reading runs off the main
// thread).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimeZone>

#include "GuiBenchmarkMain.h"
#include "TestAppState.h"
#include "app/AppState.h"
#include "app/CurrentEventTicker.h"
#include "app/DayList.h"
#include "calendar/AccessState.h"

namespace velmoran {
namespace {

const QDateTime dayStart(QDate(2026, 3, 2), QTime(0, 0), QTimeZone::utc());

std::vector<CalendarEvent> eventsOfTheDay(int count) {
    std::vector<CalendarEvent> events;
    events.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        CalendarEvent e;
        e.id = QStringLiteral("event-%1").arg(i);
        e.title = QStringLiteral("회의 %1").arg(i % 37);
        e.start = dayStart.addSecs(i * (86400 / count));
        e.end = e.start.addSecs(1800 + (i % 7) * 600);
        e.calendarID = QStringLiteral("calendar-%1").arg(i % 5);
        events.push_back(e);
    }
    return events;
}

class NoWakeTimer final : public WakeTimer {
public:
    void arm(const QDateTime&, const QDateTime&, std::function<void()>) override {}
    void invalidate() override {}
};

void BM_RefreshStatus(benchmark::State& state) {
    const std::vector<CalendarEvent> events = eventsOfTheDay(1000);
    CurrentEventTicker ticker(
        CurrentEventTicker::Sources{
            .fetch =
                [&events](const DateInterval&) {
                    return QtFuture::makeReadyFuture(
                        CurrentEventTicker::Events(shareEvents(events)));
                },
            .isEnabled = [] { return true; },
            .showsTitle = [] { return true; },
            .hiddenCalendarIDs = [] { return QSet<QString>{QStringLiteral("calendar-4")}; },
            .context =
                [] {
                    Calendar calendar;
                    calendar.timeZone = QTimeZone::utc();
                    return CurrentEventTicker::Context{.calendar = calendar,
                                                       .now = dayStart.addSecs(12 * 3600 + 30)};
                },
            .measure = statusTextWidth,
        },
        std::make_unique<NoWakeTimer>());
    ticker.reloadEvents();
    while (ticker.events().empty()) QCoreApplication::processEvents();
    for (auto _ : state) ticker.refreshStatus();
}

void BM_DayListWeekGroup(benchmark::State& state) {
    std::vector<WeekSegment> segments;
    for (const CalendarEvent& event : eventsOfTheDay(500)) {
        WeekSegment s;
        s.event = event;
        s.startMinute = static_cast<double>(dayStart.secsTo(event.start)) / 60.0;
        s.endMinute = std::min(1440.0, static_cast<double>(dayStart.secsTo(event.end)) / 60.0);
        segments.push_back(s);
    }
    Calendar calendar;
    calendar.timeZone = QTimeZone::utc();
    calendar.locale = QLocale(QStringLiteral("ko_KR"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(DayList::weekGroup(dayStart, segments, calendar, false));
    }
}

// A parser as slow as a long line on a slow machine.
class SlowParser final : public InputParser {
public:
    [[nodiscard]] Result<ParsedInput, CoreError> parse(
        const QString& /*text*/, const ParseRequest& /*request*/) const override {
        QThread::msleep(50);
        return ParsedInput{};
    }
    [[nodiscard]] Result<ParsedInput, CoreError> resolve(
        const QString& text, const ModelOutput& /*output*/,
        const ParseRequest& request) const override {
        return parse(text, request);
    }
};

void BM_SetMonthQuickText(benchmark::State& state) {
    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> app = services.make(AppClock{dayStart.addSecs(10 * 3600), false, {}});
    app->access().setAuthorization(CalendarAuthorization::fullAccess);
    app->quickAdd().setQuickParser(std::make_shared<SlowParser>());
    app->quickAdd().beginMonthQuickAdd(dayStart.addDays(3), std::nullopt, QRectF());
    const QString texts[] = {QStringLiteral("3시 회의"), QStringLiteral("3시 회의 #집")};
    std::size_t typed = 0;
    for (auto _ : state) app->quickAdd().setMonthQuickText(texts[typed++ % 2]);
}

}  // namespace

BENCHMARK(BM_RefreshStatus)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DayListWeekGroup)->Unit(benchmark::kMillisecond);
// Each keystroke leaves a 50 ms reading behind; a bounded count keeps the wait for them short.
BENCHMARK(BM_SetMonthQuickText)->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace velmoran

int main(int argc, char** argv) { return runBenchmarksInGuiApplication(argc, argv); }
