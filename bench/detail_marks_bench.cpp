// A detail card opened and closed over a grid of 500 event blocks that carry the open card's
// marks: from the model's new card to the marked block ringed and its frame reported, then the
// close and the screen reader's return (target: at most 2 ms, median). Only the marked block
// measures; the counter says how many blocks were ringed.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <memory>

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
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    testsupport::TestAppStateServices services;
    const std::unique_ptr<AppState> app = services.make(
        AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}});
    QQuickView view;
    view.engine()->rootContext()->setContextProperty(QStringLiteral("benchAppState"), app.get());
    view.resize(640, 600);
    QQmlComponent component(view.engine());
    component.setData(gridOfBlocks, QUrl());
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    if (!root) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return;
    }
    root->setParentItem(view.contentItem());
    view.show();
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
