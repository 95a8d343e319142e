// The week card over a week of 500 timed events, in overlaps of up to 12, and 100 all-day
// events, drawn offscreen:
// - a frame after the events changed, which lays the week out anew (target: at most 16 ms,
//   median);
// - a frame of the timeline scrolled by a point, which lays nothing out, so measures no text
//   (target: at most 4 ms, median; counter "relaid": 0);
// - one tick of the edge auto-scroll of a held move, until the events it posted ran (target:
//   at most 1 ms, median).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <memory>

#include "FakeWeekApp.h"
#include "ShownView.h"
#include "views/AppStateObject.h"
#include "views/week/WeekDragRouter.h"
#include "views/week/WeekViewState.h"

namespace velmoran {
namespace {

using testsupport::weekEvent;

// 500 timed events: per day, overlaps of 1 to 12 events from 7:00 on; 100 all-day events of
// one to three days.
std::vector<CalendarEvent> crowdedWeek(const WeekRange& week) {
    std::vector<CalendarEvent> events;
    int made = 0;
    for (int cluster = 0; made < 500; ++cluster) {
        const int day = cluster % 7;
        const int size = cluster % 12 + 1;
        const QDateTime start =
            week.days[static_cast<std::size_t>(day)].addSecs(3600LL * (7 + (cluster / 7) % 15));
        for (int i = 0; i < size && made < 500; ++i, ++made) {
            const QByteArray id = "t" + QByteArray::number(made);
            CalendarEvent event = weekEvent(id.constData(), start.addSecs(i * 300LL), 45 + i * 5);
            event.title = QStringLiteral("회의 %1").arg(made);
            events.push_back(event);
        }
    }
    for (int i = 0; i < 100; ++i) {
        const QByteArray id = "a" + QByteArray::number(i);
        CalendarEvent event = weekEvent(id.constData(), week.days[static_cast<std::size_t>(i % 7)]);
        event.isAllDay = true;
        event.end = event.start.addDays(1 + i % 3);
        event.title = QStringLiteral("휴가 %1").arg(i);
        events.push_back(event);
    }
    return events;
}

// The card 602 wide with a 400-point timeline in a window of its own.
struct WeekScene {
    WeekScene() {
        app.events = crowdedWeek(app.facts.week);
        week = std::make_unique<WeekViewState>(app.sources(), app);
        view.engine()->rootContext()->setContextProperty("benchWeek", week.get());
        view.resize(602, 470);
        root = showInView(view,
                          "import QtQuick\nimport Velmoran.Views\nWeekView { appState: benchApp; "
                          "week: benchWeek; width: 602; height: 470 }",
                          error, "benchApp", &appState);
        if (!root) return;
        timeline = root->findChild<QQuickItem*>(QStringLiteral("week-scroll"));
        (void)view.grabWindow();
    }

    testsupport::FakeWeekApp app;
    AppStateObject appState;
    std::unique_ptr<WeekViewState> week;
    QQuickView view;
    std::unique_ptr<QQuickItem> root;
    QQuickItem* timeline = nullptr;
    std::string error;
};

void BM_WeekFrame(benchmark::State& state) {
    WeekScene scene;
    if (!scene.root) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    int turn = 0;
    for (auto _ : state) {
        // One event retitled, as a reload brings it.
        ++turn;
        scene.app.events[static_cast<std::size_t>(turn % 500)].title =
            QStringLiteral("바뀐 %1").arg(turn);
        scene.week->refresh();
        benchmark::DoNotOptimize(scene.view.grabWindow());
    }
    state.counters["blocks"] = scene.week->blocks()->rowCount();
    state.counters["bands"] = scene.week->bands()->rowCount();
}
BENCHMARK(BM_WeekFrame)->Unit(benchmark::kMillisecond);

void BM_WeekScrollFrame(benchmark::State& state) {
    WeekScene scene;
    if (!scene.root || scene.timeline == nullptr) {
        state.SkipWithError(scene.error.empty() ? "no timeline" : scene.error.c_str());
        return;
    }
    int relaid = 0;
    const auto count = [&relaid] { ++relaid; };
    QObject::connect(scene.week->blocks(), &QAbstractItemModel::dataChanged, count);
    QObject::connect(scene.week->blocks(), &QAbstractItemModel::modelReset, count);
    int step = 0;
    for (auto _ : state) {
        // Down a point at a time over the morning and back.
        scene.timeline->setProperty("contentY", 200 + (step++ % 200));
        benchmark::DoNotOptimize(scene.view.grabWindow());
    }
    state.counters["relaid"] = relaid;
}
BENCHMARK(BM_WeekScrollFrame)->Unit(benchmark::kMillisecond);

void BM_WeekAutoScrollTick(benchmark::State& state) {
    WeekScene scene;
    auto* router =
        scene.root ? qvariant_cast<WeekDragRouter*>(scene.root->property("router")) : nullptr;
    if (router == nullptr || scene.timeline == nullptr) {
        state.SkipWithError(scene.error.empty() ? "no router" : scene.error.c_str());
        return;
    }
    scene.timeline->setProperty("contentY", 0);
    // A lifted block held 4 points above the timeline's bottom edge.
    const double timelineTop = scene.week->card().timelineTop;
    const QPointF held(200, timelineTop + 400 - 4);
    router->moveDragChanged(held, 300);
    for (auto _ : state) {
        scene.app.advance(std::chrono::milliseconds(16));
        QCoreApplication::processEvents();
        if (scene.timeline->property("contentY").toDouble() >= 880 - 400) {
            state.PauseTiming();
            scene.timeline->setProperty("contentY", 0);
            scene.app.moveSteps.clear();
            state.ResumeTiming();
        }
    }
    router->moveDragEnded();
}
BENCHMARK(BM_WeekAutoScrollTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmoran
