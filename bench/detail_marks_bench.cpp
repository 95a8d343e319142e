// A detail card opened and closed over a grid of 500 event blocks that carry the open card's
// marks: from the model's new card to the marked block ringed and its frame reported, then the
// close and the screen reader's return (target: at most 2 ms, median). Only the marked block
// measures; the counter says how many blocks were ringed.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickView>
#include <memory>
#include <string>

#include "ShownView.h"
#include "TestAppState.h"

namespace velmoran {
namespace {

constexpr const char* gridOfBlocks = R"(
import QtQuick
import Velmoran.Views
Item {
    width: 640; height: 600
    Component.onCompleted: DetailMarks.appState = benchAppState
    Repeater {
        model: 500
        Item {
            id: block
            required property int index
            x: (index % 20) * 32; y: Math.floor(index / 20) * 24
            width: 30; height: 16
            Accessible.role: Accessible.Button
            Accessible.selected: mark.marked
            DetailSelectionMark { id: mark; eventID: "e" + block.index }
            DetailFocusReturn { eventID: "e" + block.index }
        }
    }
})";

int ringedBlocks(QQuickItem* under) {
    int count = 0;
    for (QQuickItem* child : under->childItems())
        count +=
            (child->objectName() == QLatin1String("detail-selection-ring")) + ringedBlocks(child);
    return count;
}

void BM_DetailCardOverBlocks(benchmark::State& state) {
    BenchAppState bench;
    AppState* app = bench.app.get();
    QQuickView view;
    view.resize(640, 600);
    std::string error;
    const std::unique_ptr<QQuickItem> root =
        showInView(view, gridOfBlocks, error, "benchAppState", app);
    if (!root) {
        state.SkipWithError(error.c_str());
        return;
    }
    benchmark::DoNotOptimize(view.grabWindow());
    DetailModel::Card card;
    card.event = testsupport::ownEvent(QStringLiteral("회의"));
    card.event.id = QStringLiteral("e250");
    card.detail.event = card.event;
    card.via = DetailModel::Via::month;
    int ringed = 0;
    for (auto _ : state) {
        app->detail().setCard(card);
        QCoreApplication::processEvents();
        state.PauseTiming();
        ringed = ringedBlocks(root.get());
        state.ResumeTiming();
        app->detail().closeDetail(DetailModel::CloseReason::button);
        QCoreApplication::processEvents();
    }
    state.counters["ringed"] = ringed;
}
BENCHMARK(BM_DetailCardOverBlocks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmoran
