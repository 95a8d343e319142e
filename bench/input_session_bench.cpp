// A 40-character line typed key by key into an input session, with 100 calendars: the main
// thread's work per key (the text change with its hashtag completion, then the reading's
// return with the preview and its motions). Target: under 1 ms per key.
//
// The core's readings of every prefix are made before the clock runs; the parser hands them
// back from the session's worker, so only the main thread's part is timed.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFuture>
#include <QHash>
#include <QThread>
#include <atomic>
#include <vector>

#include "SeoulInputSession.h"
#include "input/CoreBridge.h"
#include "input/InputSession.h"

namespace velmoran {
namespace {

const QString line =
    QStringLiteral("다음 주 목요일 오후 3시 반 스프린트 리뷰와 회고 회의 준비물 #회의실");

// The core's readings of a line's prefixes.
class PreparedParser final : public InputParser {
public:
    explicit PreparedParser(const ParseRequest& request) {
        for (qsizetype length = 1; length <= line.size(); ++length) {
            const QString prefix = line.left(length);
            readings_.insert(prefix, CoreBridge::parse(prefix, request));
        }
    }
    Result<ParsedInput, CoreError> parse(const QString& text, const ParseRequest&) const override {
        returned_.fetch_add(1);
        return readings_.value(text, CoreError::other("not prepared"));
    }
    Result<ParsedInput, CoreError> resolve(const QString&, const ModelOutput&,
                                           const ParseRequest&) const override {
        return CoreError::other("no model");
    }
    [[nodiscard]] int returned() const { return returned_.load(); }

private:
    QHash<QString, Result<ParsedInput, CoreError>> readings_;
    mutable std::atomic<int> returned_{0};
};

InputSession::Environment hundredCalendars() {
    InputSession::Environment environment = testsupport::seoulEnvironment();
    environment.calendars.clear();
    for (int i = 0; i < 100; ++i) {
        CalendarInfo calendar;
        calendar.id = QStringLiteral("c%1").arg(i);
        calendar.title = i == 0 ? QStringLiteral("회사") : QStringLiteral("회의실 %1").arg(i);
        calendar.isDefault = i == 0;
        environment.calendars.push_back(calendar);
    }
    return environment;
}

void BM_TypingALineKeyByKey(benchmark::State& state) {
    const InputSession::Environment environment = hundredCalendars();
    ParseRequest request = testsupport::seoulParseRequest();
    request.calendars = environment.calendars;
    const auto parser = std::make_shared<PreparedParser>(request);
    FakeScheduler scheduler;
    LoggingAnnouncer announcer;
    InputSession::Services services;
    services.parser = parser;
    services.searchRunner = std::make_shared<CoreSearchRunner>();
    services.fetchEvents = [](const DateInterval&) {
        return QtFuture::makeReadyFuture(platform::StoreResult<SharedEvents>(shareEvents({})));
    };
    services.model = [] { return nullptr; };
    services.summaryModel = [] { return nullptr; };
    services.previewDisabled = [] { return false; };
    services.environment = [&environment] { return environment; };
    services.scheduler = &scheduler;
    services.announcer = &announcer;
    InputSession session(InputKeys::Surface::panel, services);

    qsizetype typed = 0;
    for (auto _ : state) {
        if (typed == line.size()) {
            session.clear();
            typed = 0;
        }
        ++typed;
        const int before = parser->returned();
        QElapsedTimer clock;
        clock.start();
        session.textChanged(line.left(typed), typed, false);
        qint64 nanoseconds = clock.nsecsElapsed();
        // Untimed: the worker hands the reading back and posts it to the main thread.
        while (parser->returned() == before) QThread::usleep(20);
        QThread::usleep(300);
        clock.restart();
        QCoreApplication::processEvents();
        nanoseconds += clock.nsecsElapsed();
        state.SetIterationTime(static_cast<double>(nanoseconds) / 1e9);
    }
    if (!session.preview()) state.SkipWithError("no preview was made");
}
BENCHMARK(BM_TypingALineKeyByKey)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(400)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace velmoran
