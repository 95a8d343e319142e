// The quick-add form's snapshot, which the form views read uncached on every redraw: a month
// quick add with a reading and its notes, two locks and 20 calendars (target: a median under
// 0.1 ms).
#include <benchmark/benchmark.h>

#include <QTimeZone>
#include <memory>

#include "FakeQuickAddApp.h"
#include "StorelessWriter.h"
#include "quickadd/QuickFormModel.h"

namespace velmoran {
namespace {

constexpr int calendarCount = 20;

QDateTime seoulAt(int day, int hour) {
    return QDateTime(QDate(2026, 3, day), QTime(hour, 0), QTimeZone("Asia/Seoul")).toUTC();
}

// The form model over a fake application state and a writer whose store is never asked.
struct QuickForm {
    StorelessWriter writing;
    testsupport::FakeQuickAddApp app{
        writing.writer, Calendar{QTimeZone("Asia/Seoul"), 2, 1, QLocale()}, seoulAt(2, 9)};
    QuickFormModel model{app};

    QuickForm() {
        for (int i = 0; i < calendarCount; ++i) {
            CalendarInfo info;
            info.id = QStringLiteral("calendar-%1").arg(i);
            info.title = QStringLiteral("캘린더 %1").arg(i % 10);  // repeated titles get a source
            info.sourceTitle = QStringLiteral("계정 %1").arg(i / 10);
            info.isDefault = i == 7;
            info.isReadOnly = i % 5 == 0;
            app.calendarList.push_back(info);
        }
        app.shown = DateInterval{seoulAt(1, 0), seoulAt(31, 0)};
        app.openMonth(seoulAt(5, 0));
        ParsedEvent event;
        event.title = QStringLiteral("스프린트 리뷰");
        event.times = EventTimes::timed(seoulAt(5, 15), seoulAt(5, 16));
        event.timeSpecified = true;
        event.calendarID = QStringLiteral("calendar-3");
        using A = InputAssumption;
        app.readMonthLine(
            QStringLiteral("3시 스프린트 리뷰 #회사 #개인"),
            ParsedInput{ParsedIntent::add(event),
                        {A::meridiemGuessed, A::extraHashtagIgnored, A::unsupportedAlarm},
                        QString()});
        std::optional<MonthQuickAdd> quickAdd = app.monthQuickAdd();
        quickAdd->form.locks.title = QStringLiteral("리뷰");
        quickAdd->form.locks.calendarID = QStringLiteral("calendar-12");
        app.setMonthQuickAdd(std::move(quickAdd));
    }
};

void BM_QuickSnapshot(benchmark::State& state) {
    const auto form = std::make_unique<QuickForm>();
    for (auto _ : state) benchmark::DoNotOptimize(form->model.quickSnapshot(QuickSurface::month));
    const auto snapshot = form->model.quickSnapshot(QuickSurface::month);
    if (!snapshot || snapshot->values.calendarID != QStringLiteral("calendar-12") ||
        snapshot->values.locked.size() != 2) {
        state.SkipWithError("the snapshot does not hold the form's locks");
    }
    state.counters["calendars"] = calendarCount;
}

BENCHMARK(BM_QuickSnapshot)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velmoran
