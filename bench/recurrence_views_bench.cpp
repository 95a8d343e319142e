// A count digit typed into the recurrence panel's count field: from the model's reading of the
// typed text to the panel's next software frame, with the detail card's draft open on a weekly
// series (target: at most 16 ms, median).
#include <benchmark/benchmark.h>

#include <QQuickItem>
#include <QQuickView>
#include <memory>
#include <string>

#include "ShownView.h"
#include "TestAppState.h"

namespace velmoran {
namespace {

// A weekly series on Thursdays that ends after 10 occurrences, its card open with the count
// being typed.
void openTypedCount(AppState& app) {
    EventDetail detail;
    detail.event = testsupport::ownEvent(QStringLiteral("주간 회의"));
    detail.event.isRecurring = true;
    detail.event.occurrenceDate = detail.event.start;
    detail.seriesStart = detail.event.start;
    InputRecurrence rule;
    rule.frequency = InputRecurrence::Frequency::weekly;
    rule.weekdays = {5};
    rule.count = 10;
    detail.recurrence = EventDetail::Recurrence::makeRule(rule);
    DetailModel::Card card;
    card.event = detail.event;
    card.detail = detail;
    app.detail().setCard(card);
    app.detail().beginEdit(DetailRow::recurrence);
    app.detail().openPanelField(RecurrencePanelField::count);
}

void BM_RecurrenceCountDigitFrame(benchmark::State& state) {
    BenchAppState bench;
    AppState* app = bench.app.get();
    openTypedCount(*app);
    QQuickView view;
    view.resize(320, 300);
    std::string error;
    const std::unique_ptr<QQuickItem> root =
        showInView(view,
                   "import Velmoran.Views\nRecurrencePanel { width: 300; recurrence: "
                   "RecurrenceViewState { appState: benchAppState } }",
                   error, "benchAppState", app);
    if (!root) {
        state.SkipWithError(error.c_str());
        return;
    }
    benchmark::DoNotOptimize(view.grabWindow());
    const QString texts[] = {QStringLiteral("12"), QStringLiteral("123")};
    int next = 0;
    for (auto _ : state) {
        app->detail().typeRecurrenceText(texts[next], RecurrencePanelField::count);
        next = 1 - next;
        benchmark::DoNotOptimize(view.grabWindow());
    }
}
BENCHMARK(BM_RecurrenceCountDigitFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmoran
