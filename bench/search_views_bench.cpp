// The search answer's views over the panel's input session: a 500-item answer shown and laid
// out until its next frame (target: at most 50 ms, median), and one move of the selection
// with the list's scroll that follows it (target: at most 2 ms, median).
#include <benchmark/benchmark.h>

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <memory>

#include "ShownView.h"
#include "TestAppState.h"
#include "input/InputSession.h"
#include "views/components/SymbolImageProvider.h"

namespace velmoran {
namespace {

using Presentation = SearchPresentation;

// 500 items: a day heading before every ten event rows, and a free row closing each day.
Presentation answer(const QString& prefix) {
    Presentation shown;
    shown.fixed = {{QStringLiteral("이번 달"), false}, {QStringLiteral("일정 450개"), true}};
    for (int day = 0; day < 42; ++day) {
        shown.items.push_back(Presentation::DateHeader{QStringLiteral("3월 %1일").arg(day + 1)});
        for (int index = 0; index < 10 && shown.items.size() < 499; ++index) {
            Presentation::EventRow row;
            row.id = prefix + QString::number(day * 10 + index);
            row.event.calendarID = QStringLiteral("home");
            row.time = QStringLiteral("%1:00 – %1:30").arg(8 + index, 2, 10, QLatin1Char('0'));
            row.title = QStringLiteral("회의 %1").arg(day * 10 + index);
            row.calendarName = QStringLiteral("집");
            shown.items.push_back(row);
        }
        if (shown.items.size() >= 500) break;
        Presentation::FreeRow free;
        free.id = prefix + QStringLiteral("free-%1").arg(day);
        free.time = QStringLiteral("18:00 – 24:00");
        free.length = QStringLiteral("6시간");
        shown.items.push_back(free);
        if (shown.items.size() >= 500) break;
    }
    return shown;
}

// The answer's view in a window of its own, over a real application state.
struct SearchScene {
    SearchScene() {
        state = services.make(
            AppClock{QDateTime(QDate(2026, 3, 5), QTime(9, 0), QTimeZone::utc()), false, {}});
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        // The rows' symbols drawn as the user sees them.
        installSymbolProvider(*view.engine());
        view.engine()->rootContext()->setContextProperty("benchSession", &session());
        view.resize(480, 640);
        root = showInView(view,
                          "import QtQuick\nimport Velmoran.Views\nSearchResultView { width: 480; "
                          "maxListHeight: 300; session: benchSession }",
                          error);
    }
    InputSession& session() { return state->panelInput(); }
    void show(const Presentation& presentation, const QString& selection) {
        SearchState shown;
        shown.phase = presentation;
        shown.selection = selection;
        session().searchRun().restore(shown);
    }

    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state;
    QQuickView view;
    std::unique_ptr<QQuickItem> root;
    std::string error;
};

void BM_SearchAnswerShown(benchmark::State& state) {
    SearchScene scene;
    if (!scene.root) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    const Presentation answers[] = {answer(QStringLiteral("a")), answer(QStringLiteral("b"))};
    int turn = 0;
    for (auto _ : state) {
        // Two answers by turns, so that each shows anew.
        const Presentation& next = answers[turn++ % 2];
        scene.show(next, std::get<Presentation::EventRow>(next.items[1]).id);
        benchmark::DoNotOptimize(scene.view.grabWindow());
    }
}
BENCHMARK(BM_SearchAnswerShown)->Unit(benchmark::kMillisecond);

void BM_SearchSelectionMove(benchmark::State& state) {
    SearchScene scene;
    if (!scene.root) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    const Presentation shown = answer(QStringLiteral("a"));
    const QStringList rows = shown.rowIDs();
    scene.show(shown, rows.front());
    (void)scene.view.grabWindow();
    int step = 0;
    for (auto _ : state) {
        // Down the list and back to its top, scrolling on the way.
        scene.session().searchRun().select(rows[++step % rows.size()]);
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_SearchSelectionMove)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmoran
