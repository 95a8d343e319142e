// One software-rendered frame of a view with 500 calendar marks (shapes, while
// differentiating) and an active analysis glow, as a panel full of events draws it. A frame
// of the glow's animation should take at most 8 ms (median).
//
// The month grid with 2,000 events in view: a frame after the schedule changed, which
// re-asks every cell (target: at most 16 ms, median), and a frame of a still grid, in which
// no frame report reaches the drag model (counter "reports": 0).
//
// Measuring the shipped release notes for the what's-new window as the window does: their
// notes made, the measuring view made at width 440, its height read (target: at most 30 ms,
// median).
//
// A month drag over that grid: one pointer move of a lifted row and the frame that shows it
// (target: at most 8 ms, median), within one day (only the floating row moves) or onto
// another day (the drop target moves with it).
//
// A keystroke through the panel's window until the first frame that shows it, as a user's key
// arrives, once the last key's fades and springs have ended: the whole panel, made as the app
// makes it, over a real application state whose store reads a calendar folder with 2,000
// events in the month (target: at most 0.5 ms of main-thread work, median). The same keystroke
// at the end of the notes of a preview card of all seven rows ("rows": 7), the notes pasted,
// the key at the end of the place, until its settled frame (target: at most 8 ms, median).
//
// The first open of the panel: its show and first frame, its view's types compiled by the open
// as the app's are (target: at most 150 ms).
//
// A line typed at a user's pace over the whole panel, its delays on the clock: the main thread's
// CPU time per key, every frame the key brings about counted (target: at most 8 ms with the
// preview card shown).
//
// The whole panel over 1,000, 10,000 and 50,000 events in view: a keystroke until the first
// frame that shows it (target: at most 1.5 ms at every size; "items": the items the renderer
// walks), and the frame after a reload in which one event changed, timed from the store's answer,
// its read of the folder on its worker left out (target: at most 8 ms at 10,000). A change on disk
// until the frame that shows it, on the clock with the app's own delays: the folder's notice and
// the schedule's debounce included (target: at most 150 ms at 10,000, "medianMs"). And the
// process's resident memory with the panel open over 10,000 events ("residentMB", target: at most
// 80 MB); it runs first, so that no other benchmark's memory counts.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtQml/QQmlExtensionPlugin>
#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "FakeMonthApp.h"
#include "Median.h"
#include "RunLoopUntil.h"
#include "SeoulInputSession.h"
#include "ShownView.h"
#include "WholePanel.h"
#include "app/AppState.h"
#include "calendar/IcsCalendarStore.h"
#include "calendar/ScheduleModel.h"
#include "foundation/Announcer.h"
#include "foundation/Preferences.h"
#include "foundation/Scheduler.h"
#include "foundation/TestHooks.h"
#include "input/InputSession.h"
#include "input/PreviewState.h"
#include "layout/MonthEdgeTimer.h"
#include "views/components/AccessibilityEnvironment.h"
#include "views/components/PanelFrame.h"
#include "views/month/MonthViewState.h"
#include "views/whatsnew/WhatsNewRules.h"
#include "windows/VelmoranPanel.h"

Q_IMPORT_QML_PLUGIN(Velmoran_ViewsPlugin)

namespace velmoran {
namespace {

std::unique_ptr<WholePanel> kept;
int keptEvents = -1;

// The windows go before the application object does.
void forgetKeptPanel() { kept.reset(); }

// The whole panel over `events` in the month, shown with its input holding the keys; made on
// first use and kept while the benchmarks ask for the same size.
WholePanel* shownPanel(benchmark::State& state, int events) {
    if (keptEvents != events) {
        if (keptEvents < 0) qAddPostRoutine(forgetKeptPanel);
        kept.reset();
        kept = std::make_unique<WholePanel>(events);
        keptEvents = events;
    }
    if (kept->error.empty() && !kept->isShown()) {
        kept->remake();
        (void)kept->open();
    }
    if (!kept->error.empty()) {
        state.SkipWithError(kept->error.c_str());
        return nullptr;
    }
    return kept.get();
}

// Whether the panel drew its next frame; the benchmark is skipped when it did not.
bool drawn(benchmark::State& state, WholePanel& panel) {
    if (panel.frame()) return true;
    state.SkipWithError(panel.error.c_str());
    return false;
}

void BM_WholePanelMemory(benchmark::State& state) {
    WholePanel* panel = shownPanel(state, int(state.range(0)));
    if (panel == nullptr) return;
    for (auto _ : state) {
        if (!drawn(state, *panel)) break;
    }
    state.counters["residentMB"] = residentMegabytes();
    // The month's picture, to hold a change of the views against: VELMORAN_PANEL_PICTURE
    // names the PNG file.
    const QString picturePath = qEnvironmentVariable("VELMORAN_PANEL_PICTURE");
    if (!picturePath.isEmpty() && !panel->picture().save(picturePath))
        state.SkipWithError("the panel's picture could not be saved");
}
BENCHMARK(BM_WholePanelMemory)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The CPU time the calling thread has used, in milliseconds.
double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Each iteration types a character after `line` or takes it back, then draws the next frame;
// the line is as it was at the end.
// The location row's value of the panel input's card; empty without one.
QString shownLocation(const InputSession& input) {
    const std::optional<InputPreview> shown = input.visiblePreview();
    const auto* add = shown ? std::get_if<InputPreview::Add>(&shown->body) : nullptr;
    if (add == nullptr) return {};
    for (const PreviewRow& row : add->rows)
        if (row.kind == PreviewRowKind::location) return row.value;
    return {};
}

// A pasted line's card has settled once its location reads what the input holds after the
// "@"; a typed line's frame follows the key at once.
bool settled(benchmark::State& state, WholePanel& panel, bool pasted) {
    if (!pasted) return true;
    const InputSession& input = panel.state().panelInput();
    const QString place = input.text().section(u'@', -1);
    if (testsupport::runLoopUntil([&] { return shownLocation(input) == place; }, 2000)) return true;
    state.SkipWithError("the card's location never read the typed line");
    return false;
}

// One key and the frame that shows it: `key` with its `text`.
[[gnu::always_inline]] inline bool keyFrame(benchmark::State& state, WholePanel& panel, int key,
                                            const QString& text, bool pasted) {
    const InputSession& input = panel.state().panelInput();
    const QString was = input.text();
    panel.type(key, text);
    if (!settled(state, panel, pasted)) return false;
    // Until the first frame that holds the key's line, which the event loop draws itself:
    // asking for one more after it would count a frame with nothing new to draw.
    if (!panel.frameShowing([&input, &was] { return input.text() != was; })) {
        state.SkipWithError(panel.error.c_str());
        return false;
    }
    return true;
}

// The timed part of a keystroke, a character typed or one taken back, each its own function
// so that a profiler can tell them apart and collect them alone. Callgrind slows a key about
// fifty times, enough for the panel's short timers to fire inside it, so its counts are not
// the key's; a sampling profile is: perf record -e cpu-clock --call-graph=dwarf, keeping the
// samples whose stack holds timedCharacter or timedBackspace.
[[gnu::noinline]] bool timedCharacter(benchmark::State& state, WholePanel& panel, bool pasted) {
    return keyFrame(state, panel, Qt::Key_A, QStringLiteral("a"), pasted);
}
[[gnu::noinline]] bool timedBackspace(benchmark::State& state, WholePanel& panel, bool pasted) {
    return keyFrame(state, panel, Qt::Key_Backspace, QString(), pasted);
}

// A line of several lines is pasted rather than typed.
void typeIntoPanel(benchmark::State& state, int events, const QString& line = QString()) {
    WholePanel* panel = shownPanel(state, events);
    if (panel == nullptr || !drawn(state, *panel)) return;
    const bool pasted = line.contains(u'\n');
    if (!line.isEmpty() && !(pasted ? panel->pasteLine(line) : panel->typeLine(line))) {
        state.SkipWithError(panel->error.c_str());
        return;
    }
    if (const std::optional<InputPreview> shown = panel->state().panelInput().visiblePreview()) {
        if (const auto* add = std::get_if<InputPreview::Add>(&shown->body))
            state.counters["rows"] = double(add->rows.size());
    }
    int edits = 0;
    const QMetaObject::Connection counting = QObject::connect(
        panel->state().panelInput().field(), &InputField::textChanged, [&edits] { ++edits; });
    // Frames drawn from the key until its frame, its own included: more than one means the
    // key's frame came late or a fade from before it still ran.
    int frames = 0;
    bool timing = false;
    const QMetaObject::Connection drawing = QObject::connect(
        &panel->window(), &QQuickWindow::frameSwapped, [&frames, &timing] { frames += timing; });
    // Each key's own time, characters apart from backspaces, and whether a character's
    // reading, which runs on a worker, reached the main thread before the key's frame began:
    // its preview then rides in that frame. The mean moves with that race; the medians and
    // the share tell which way it went ("characterMs", "backspaceMs", "readingInFrame").
    std::vector<double> characterMs;
    std::vector<double> backspaceMs;
    int readingsInFrame = 0;
    bool synchronized = false;
    bool readBeforeFrame = false;
    const QMetaObject::Connection reading =
        QObject::connect(panel->state().panelInput().previewState(), &PreviewState::previewChanged,
                         [&] { readBeforeFrame = readBeforeFrame || !synchronized; });
    const QMetaObject::Connection synchronizing = QObject::connect(
        &panel->window(), &QQuickWindow::beforeSynchronizing, [&] { synchronized = true; });
    bool typed = false;
    QElapsedTimer keyTime;
    for (auto _ : state) {
        timing = true;
        synchronized = false;
        readBeforeFrame = false;
        keyTime.start();
        const bool shown =
            typed ? timedBackspace(state, *panel, pasted) : timedCharacter(state, *panel, pasted);
        const double milliseconds = double(keyTime.nsecsElapsed()) / 1e6;
        timing = false;
        if (typed) {
            backspaceMs.push_back(milliseconds);
        } else {
            characterMs.push_back(milliseconds);
            readingsInFrame += readBeforeFrame;
        }
        typed = !typed;
        if (!shown) break;
        // The next key comes once this one's fades and springs have ended, as a user's does.
        state.PauseTiming();
        const bool still = panel->settle();
        state.ResumeTiming();
        if (!still) {
            state.SkipWithError(panel->error.c_str());
            break;
        }
    }
    state.counters["items"] = panel->itemsInScene();
    if (typed) panel->type(Qt::Key_Backspace, QString());
    for (qsizetype left = line.size(); left > 0; --left) panel->type(Qt::Key_Backspace, QString());
    QObject::disconnect(counting);
    QObject::disconnect(drawing);
    QObject::disconnect(reading);
    QObject::disconnect(synchronizing);
    state.counters["characterMs"] = median(characterMs);
    state.counters["backspaceMs"] = median(backspaceMs);
    if (!characterMs.empty())
        state.counters["readingInFrame"] = double(readingsInFrame) / double(characterMs.size());
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    // Every keystroke reached the session.
    state.counters["edits"] = benchmark::Counter(edits, benchmark::Counter::kAvgIterations);
}

void BM_WholePanelKeystroke(benchmark::State& state) { typeIntoPanel(state, int(state.range(0))); }

// Each iteration rewrites one event's file, then reloads and draws the next frame.
void BM_WholePanelReloadFrame(benchmark::State& state) {
    WholePanel* panel = shownPanel(state, int(state.range(0)));
    if (panel == nullptr) return;
    static int generation = 0;
    for (auto _ : state) {
        // Timed from the store's answer: the folder's read runs on the store's worker and is
        // the store benchmark's; what follows it, the main thread's work until the next
        // frame, is what a user waits for once a sync has been read.
        state.PauseTiming();
        panel->retitle(++generation);
        panel->startReload();
        state.ResumeTiming();
        if (!panel->reloadApplied()) {
            state.SkipWithError(panel->error.c_str());
            break;
        }
        if (!drawn(state, *panel)) break;
    }
}

// Each iteration rewrites one event's file as a sync does and waits, on the clock, until the
// panel drew the frame that shows it: the folder's notice, the schedule's debounced reload,
// the store's read and the main thread's work, each as the app has them. Then the notices and
// reads the change set off run out before the next.
void BM_WholePanelChangeOnDisk(benchmark::State& state) {
    WholePanel panel(int(state.range(0)), true);
    if (!panel.error.empty() || (panel.remake(), !panel.open()) || !panel.settle()) {
        state.SkipWithError(panel.error.c_str());
        return;
    }
    const ScheduleModel& schedule = panel.state().schedule();
    const auto shows = [&schedule](const QString& title) {
        return std::any_of(schedule.events().begin(), schedule.events().end(),
                           [&title](const CalendarEvent& e) {
                               return e.title == title && e.itemID.endsWith(u"/event-1");
                           });
    };
    int round = 0;
    std::vector<double> times;
    for (auto _ : state) {
        // Always event 1, on the grid's second day; each title differs from the one before.
        const int generation = 42 * ++round + 1;
        const QString title = WholePanel::retitled(generation);
        // On the clock from the moment the file is on disk: the writer's own flush is not
        // the app's wait.
        panel.retitle(generation);
        QElapsedTimer waited;
        waited.start();
        if (!testsupport::runLoopUntil([&] { return shows(title); }, 20000)) {
            state.SkipWithError("the changed title never reached the schedule");
            break;
        }
        if (!drawn(state, panel)) break;
        state.SetIterationTime(double(waited.nsecsElapsed()) / 1e9);
        times.push_back(double(waited.nsecsElapsed()) / 1e6);
        (void)testsupport::runLoopUntil([] { return false; }, 800);
    }
    if (!times.empty()) state.counters["medianMs"] = median(times);
}
BENCHMARK(BM_WholePanelChangeOnDisk)
    ->Arg(10000)
    ->Arg(1000)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Ten thousand events first: the memory benchmark has left that panel made.
BENCHMARK(BM_WholePanelKeystroke)->Arg(10000)->Iterations(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholePanelReloadFrame)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholePanelKeystroke)->Arg(1000)->Iterations(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholePanelReloadFrame)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholePanelKeystroke)->Arg(50000)->Iterations(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholePanelReloadFrame)->Arg(50000)->Unit(benchmark::kMillisecond);

// state.range(0): 0 types the line's first character, which brings the preview card in and
// takes it out again; 1 types at the end of a line whose card already shows, as most keys do;
// 2 types at the end of the place of a card of all seven rows.
void BM_PanelKeystrokeFrame(benchmark::State& state) {
    const QString lines[] = {
        QString(), QStringLiteral("내일 오후 3시 회의"),
        QStringLiteral("#업무 매주 월요일 오후 3시 회의 @3층 회의실\n안건 정리")};
    typeIntoPanel(state, 2000, lines[state.range(0)]);
}
BENCHMARK(BM_PanelKeystrokeFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A line typed at a user's pace, a key every 150 ms on the clock, with the preview card shown
// from its first key on (state.range(1) 0), or one character typed and taken back at that pace,
// the card coming and going with each key (1): the main thread's CPU time over every key and
// every frame the keys bring about, fades and springs included, per key ("cpuMsPerKey"; target:
// at most 8 ms with the card shown), and the frames drawn per key ("framesPerKey").
void BM_TypedLineCpu(benchmark::State& state) {
    WholePanel panel(int(state.range(0)), true);
    if (!panel.error.empty() || (panel.remake(), !panel.open()) || !panel.settle()) {
        state.SkipWithError(panel.error.c_str());
        return;
    }
    const bool comesAndGoes = state.range(1) == 1;
    const QString head = QStringLiteral("내일");
    const QString tail = QStringLiteral(" 오후 3시 회의 @3층 회의실");
    if (!comesAndGoes && (!panel.typeLine(head) || !panel.settle())) {
        state.SkipWithError(panel.error.c_str());
        return;
    }
    int frames = 0;
    bool timing = false;
    const QMetaObject::Connection drawing = QObject::connect(
        &panel.window(), &QQuickWindow::frameSwapped, [&frames, &timing] { frames += timing; });
    constexpr int keyMilliseconds = 150;
    const auto key = [&panel](int code, const QString& text) {
        panel.type(code, text);
        testsupport::runLoopFor(keyMilliseconds);
    };
    double cpuMilliseconds = 0;
    int keys = 0;
    for (auto _ : state) {
        timing = true;
        const double before = threadCpuMilliseconds();
        if (comesAndGoes) {
            key(Qt::Key_A, QStringLiteral("a"));
            key(Qt::Key_Backspace, QString());
            keys += 2;
        } else {
            for (const QChar character : tail) key(Qt::Key_unknown, QString(character));
            for (qsizetype left = tail.size(); left > 0; --left) key(Qt::Key_Backspace, QString());
            keys += int(tail.size() * 2);
        }
        cpuMilliseconds += threadCpuMilliseconds() - before;
        timing = false;
        state.PauseTiming();
        const bool rested = panel.settle();
        state.ResumeTiming();
        if (!rested) {
            state.SkipWithError(panel.error.c_str());
            break;
        }
    }
    QObject::disconnect(drawing);
    state.counters["cpuMsPerKey"] = keys > 0 ? cpuMilliseconds / keys : 0;
    state.counters["framesPerKey"] = keys > 0 ? double(frames) / keys : 0;
}
BENCHMARK(BM_TypedLineCpu)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Each iteration opens a panel made anew, in a new engine.
void BM_PanelFirstOpen(benchmark::State& state) {
    WholePanel* panel = shownPanel(state, 2000);
    if (panel == nullptr) return;
    for (auto _ : state) {
        state.PauseTiming();
        panel->remake();
        state.ResumeTiming();
        panel->show();
        if (!drawn(state, *panel)) break;
    }
}
BENCHMARK(BM_PanelFirstOpen)->Unit(benchmark::kMillisecond);

// The first key that brings the preview card, on a panel opened anew: the card's own types
// come with it.
void BM_PanelFirstCard(benchmark::State& state) {
    WholePanel* panel = shownPanel(state, 2000);
    if (panel == nullptr) return;
    for (auto _ : state) {
        state.PauseTiming();
        panel->remake();
        const bool shown = panel->open() && panel->frame();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError(panel->error.c_str());
            break;
        }
        if (!panel->typeLine(QStringLiteral("a"))) {
            state.SkipWithError(panel->error.c_str());
            break;
        }
        if (!drawn(state, *panel)) break;
        state.PauseTiming();
        panel->type(Qt::Key_Backspace, QString());
        const bool emptied = panel->settle();
        state.ResumeTiming();
        if (!emptied) {
            state.SkipWithError(panel->error.c_str());
            break;
        }
    }
}
BENCHMARK(BM_PanelFirstCard)->Unit(benchmark::kMillisecond);

constexpr const char* scene = R"(
import QtQuick
import Velmoran.Views

Rectangle {
    width: 600; height: 400; color: "white"
    Flow {
        width: 600; y: 60; spacing: 4
        Repeater {
            model: 500
            CalendarMark { size: 8; color: "steelblue"; calendarID: "c" + (index % 7) }
        }
    }
    Item {
        x: 20; y: 10; width: 560; height: 40
        AnalysisFieldBackground { radius: 10; active: true; fill: "white" }
        AnalysisFieldBorder { radius: 10; normalColor: "gray"; active: true }
    }
})";

// The painted items of the visual tree below `item`.
void collectPainted(QQuickItem* item, QList<QQuickPaintedItem*>& into) {
    if (auto* painted = qobject_cast<QQuickPaintedItem*>(item)) into.append(painted);
    for (QQuickItem* child : item->childItems()) collectPainted(child, into);
}

// state.range(0): 1 repaints every mark as well (a first frame, or one after the order or
// the colours changed); 0 repaints only the glow, as each of its animation frames does.
void BM_MarksAndGlowFrame(benchmark::State& state) {
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    view.resize(600, 400);
    QQmlComponent component(view.engine());
    component.setData(scene, QUrl());
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    if (!root) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return;
    }
    root->setParentItem(view.contentItem());
    QQmlComponent probe(view.engine());
    probe.setData(
        "import Velmoran.Views\nimport QtQml\nQtObject { property var e: "
        "AccessibilityEnvironment }",
        QUrl());
    std::unique_ptr<QObject> holder(probe.create());
    auto* environment = qvariant_cast<AccessibilityEnvironment*>(holder->property("e"));
    environment->setForceDifferentiate(AccessibilityEnvironment::Override::on);
    environment->setCalendarMarkOrder({"c0", "c1", "c2", "c3", "c4", "c5", "c6"});
    view.show();
    QList<QQuickPaintedItem*> painted;
    collectPainted(root.get(), painted);
    if (state.range(0) == 0) {
        painted.removeIf([](QQuickPaintedItem* item) {
            return QByteArray(item->metaObject()->className()).contains("Mark");
        });
    }
    for (auto _ : state) {
        for (QQuickPaintedItem* item : painted) item->update();
        benchmark::DoNotOptimize(view.grabWindow());
    }
    state.counters["painted"] = double(painted.size());
}
BENCHMARK(BM_MarksAndGlowFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The month models over a store that is never read, the schedule holding 2,000 events over
// the 42 days of the Monday-first March 2026 grid, an all-day one in every tenth.
struct MonthBench {
    MonthBench() {
        TestHooks hooks;
        hooks.defaultsSuite = QStringLiteral("views-bench");
        preferences = makePreferencesDefaults(hooks, QStringLiteral("org.velmoran.bench"));
        access = std::make_unique<AccessState>(*preferences);
        access->setAuthorization(CalendarAuthorization::fullAccess);
        InputSession::Services services;
        services.model = [] { return nullptr; };
        services.summaryModel = [] { return nullptr; };
        services.previewDisabled = [] { return false; };
        services.environment = [] { return testsupport::seoulEnvironment(); };
        services.scheduler = &scheduler;
        services.announcer = &announcer;
        input = std::make_unique<InputSession>(InputKeys::Surface::panel, services);
        app = std::make_unique<testsupport::FakeMonthApp>(writer, schedule, *access, *input, drag,
                                                          calendar,
                                                          MonthLayout::make(2026, 3, calendar));
        app->today = calendar.startOfDay(QDate(2026, 3, 11));
        load(0);
    }

    // Loads the events again with titles shifted by `generation`, so that every cell changes.
    void load(int generation) {
        CalendarInfo home;
        home.id = QStringLiteral("home");
        home.isDefault = true;
        std::vector<CalendarEvent> events;
        events.reserve(2000);
        const QDate first(2026, 2, 23);
        for (int i = 0; i < 2000; ++i) {
            CalendarEvent event;
            event.id = QStringLiteral("event-%1").arg(i);
            event.title = QStringLiteral("회의 %1").arg((i + generation) % 37);
            event.calendarID = home.id;
            const int day = i % 42;
            if (i % 10 == 0) {
                event.isAllDay = true;
                event.start = calendar.startOfDay(first.addDays(day));
                event.end = calendar.startOfDay(first.addDays(day + 1));
            } else {
                event.start = calendar.startOfDay(first.addDays(day)).addSecs(3600LL * (8 + i % 5));
                event.end = event.start.addSecs(3600);
            }
            events.push_back(event);
        }
        schedule.apply(EventReader::Loaded{{home}, events},
                       {calendar.startOfDay(first), calendar.startOfDay(first.addDays(42))},
                       QStringLiteral("bench"), QStringLiteral("bench"));
    }

    Calendar calendar{QTimeZone("Asia/Seoul"), 2, 1, QLocale(QStringLiteral("ko_KR"))};
    QTemporaryDir dir;
    IcsCalendarStore store{CalendarSource::system(2, QTimeZone("Asia/Seoul")),
                           IcsCalendarStore::Options{dir.path() + QStringLiteral("/none"), {}}};
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<AccessState> access;
    ScheduleModel schedule{store};
    FakeScheduler scheduler;
    LoggingAnnouncer announcer;
    DragHaptics haptics;
    EventWriter writer{store, haptics, scheduler};
    std::unique_ptr<InputSession> input;
    ContinuousMonthEdgeClock clock{scheduler};
    testsupport::RecordingDragCursor cursors;
    MonthDragModel drag{clock, cursors};
    std::unique_ptr<testsupport::FakeMonthApp> app;
};

// The month views over a MonthBench, made from `qml` (the views' state is "monthState") in
// a window of `size` that has drawn its first frame; `error` says why nothing was made.
struct MonthScene {
    MonthScene(const QByteArray& qml, QSize size) {
        view.resize(size);
        root = showInView(view, "import QtQuick\nimport Velmoran.Views\n" + qml, error,
                          "monthState", &viewState);
        if (root) benchmark::DoNotOptimize(view.grabWindow());
    }

    MonthBench month;
    MonthViewState viewState{month.app->sources(), *month.app};
    QQuickView view;
    std::unique_ptr<QQuickItem> root;
    std::string error;
};

// state.range(0): 1 reloads the schedule before each frame; 0 draws the still grid again.
void BM_MonthGridFrame(benchmark::State& state) {
    MonthScene views("MonthGrid { month: monthState; width: 700; height: 620 }", {700, 620});
    if (!views.root) {
        state.SkipWithError(views.error.c_str());
        return;
    }
    MonthBench& month = views.month;
    MonthViewState& viewState = views.viewState;
    QQuickView& view = views.view;
    const std::unique_ptr<QQuickItem>& root = views.root;
    // Every frame a cell or row measures, and every change of the views' state.
    int reports = 0;
    const auto countReports = [&] { ++reports; };
    const QList<PanelFrame*> frames = root->findChildren<PanelFrame*>();
    for (PanelFrame* frame : frames)
        QObject::connect(frame, &PanelFrame::frameChanged, countReports);
    QObject::connect(viewState.days(), &MonthDaysModel::dataChanged, countReports);
    int generation = 0;
    for (auto _ : state) {
        if (state.range(0) == 1) {
            // The schedule's own work is the store's benchmark; this one times the views.
            state.PauseTiming();
            month.load(++generation);
            state.ResumeTiming();
            QCoreApplication::processEvents();
        }
        benchmark::DoNotOptimize(view.grabWindow());
    }
    state.counters["reports"] = state.range(0) == 0 ? reports : 0;
    state.counters["slots"] = root->property("slots").toDouble();
    state.counters["frames"] = double(frames.size());
}
BENCHMARK(BM_MonthGridFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A left-button event at `at` in the view, as the window system sends it.
void sendMouse(QQuickView& view, QEvent::Type type, const QPointF& at) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, at, view.mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

// The frame of the leftmost event row whose top lies between `top` and `bottom`.
QRectF leftmostRow(const MonthDragRegistry& registry, double top, double bottom) {
    QRectF found;
    for (const QRectF& frame : registry.rowFrames) {
        if (frame.top() <= top || frame.top() >= bottom) continue;
        if (found.isNull() || frame.left() < found.left()) found = frame;
    }
    return found;
}

// state.range(0): 0 moves within the day the row is held over; 1 moves to the next day and
// back, so that the writer's target, and with it the grid's drop target, changes each step.
void BM_MonthDragStep(benchmark::State& state) {
    MonthScene views(
        "Item { width: 700; height: 680\n"
        "  MonthGrid { month: monthState; y: 100; width: 700; height: 500 }\n"
        "  MonthDragLayer { month: monthState; anchors.fill: parent } }",
        {700, 680});
    if (!views.root) {
        state.SkipWithError(views.error.c_str());
        return;
    }
    MonthBench& month = views.month;
    QQuickView& view = views.view;
    month.drag.setPanelSize({700, 680});
    month.drag.setInputBottom(60);
    month.drag.setGridFrame({0, 100, 700, 500});
    benchmark::DoNotOptimize(view.grabWindow());
    // The first row of the grid's second week, lifted and carried into its third week.
    const QRectF row = leftmostRow(month.drag.registry(), 200, 300);
    const QPointF start = row.center();
    sendMouse(view, QEvent::MouseButtonPress, start);
    sendMouse(view, QEvent::MouseMove, start + QPointF(0, 50));
    sendMouse(view, QEvent::MouseMove, start + QPointF(0, 100));
    if (!month.drag.floating()) {
        state.SkipWithError("no row was lifted");
        return;
    }
    benchmark::DoNotOptimize(view.grabWindow());
    // How often the days told the cells of a change.
    int updates = 0;
    QObject::connect(views.viewState.days(), &MonthDaysModel::dataChanged, [&] { ++updates; });
    const double across = state.range(0) == 1 ? 100 : 10;
    int step = 0;
    for (auto _ : state) {
        ++step;
        sendMouse(view, QEvent::MouseMove, start + QPointF(step % 2 == 0 ? 0 : across, 100));
        benchmark::DoNotOptimize(view.grabWindow());
    }
    sendMouse(view, QEvent::MouseButtonRelease, start + QPointF(0, 100));
    state.counters["updates"] = double(updates);
}
BENCHMARK(BM_MonthDragStep)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_WhatsNewMeasure(benchmark::State& state) {
    const std::optional<ReleaseNotes> notes = ReleaseNotes::bundled();
    if (!notes || notes->releases.empty()) {
        state.SkipWithError("no release notes are compiled in");
        return;
    }
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData("import Velmoran.Views\nWhatsNewMeasureView {}", {});
    qreal height = 0;
    for (auto _ : state) {
        const QVariantMap properties{
            {QStringLiteral("notes"), QVariant::fromValue(whatsNewNotes(notes->releases, true))}};
        std::unique_ptr<QObject> view(component.createWithInitialProperties(properties));
        auto* item = qobject_cast<QQuickItem*>(view.get());
        if (item == nullptr) {
            state.SkipWithError(component.errorString().toStdString().c_str());
            return;
        }
        height = item->implicitHeight();
    }
    state.counters["height"] = height;
    state.counters["releases"] = double(notes->releases.size());
}
BENCHMARK(BM_WhatsNewMeasure)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmoran

int main(int argc, char** argv) {
    // VELMORAN_BENCH_RENDERER=opengl draws with OpenGL (Mesa's llvmpipe without a GPU) on the
    // platform QT_QPA_PLATFORM names, an X server's for one; otherwise the software renderer
    // draws offscreen, as on Xvfb or a machine without a GPU.
    const bool openGL = qEnvironmentVariable("VELMORAN_BENCH_RENDERER") == u"opengl";
    if (!openGL || !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!openGL) qputenv("QT_QUICK_BACKEND", "software");
    // A window draws as soon as it asks to, as on a screen that is ready for the next frame:
    // the time to that frame is the work alone.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QQuickWindow::setGraphicsApi(openGL ? QSGRendererInterface::OpenGL
                                        : QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
