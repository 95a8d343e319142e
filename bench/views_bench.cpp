// One software-rendered frame of a view with 500 calendar marks (shapes, while
// differentiating) and an active analysis glow, as a panel full of events draws it. A frame
// of the glow's animation should take at most 8 ms (median).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <memory>

#include "views/components/AccessibilityEnvironment.h"

Q_IMPORT_QML_PLUGIN(Velmoran_ViewsPlugin)

namespace velmoran {
namespace {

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

}  // namespace
}  // namespace velmoran

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
