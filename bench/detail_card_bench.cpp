// The detail card over the panel, software-rendered, with its calendar, date and time,
// location, link, notes, alert, attendees and reminder rows: from the model's new card to the
// settled frame that shows it, for a card opened after an earlier one has closed and for a
// second event's card in place of the open one (target: at most 16 ms, median).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <memory>

#include "ShownView.h"
#include "TestAppState.h"
#include "calendar/EventReader.h"
#include "calendar/ScheduleModel.h"
#include "views/components/SymbolImageProvider.h"

namespace velmoran {
namespace {

CalendarInfo benchCalendar(const char* id) {
    CalendarInfo info;
    info.id = QString::fromLatin1(id);
    info.title = QString::fromLatin1(id);
    info.sourceID = QStringLiteral("local");
    info.color = {0.2, 0.4, 0.8};
    return info;
}

// A card with a row of each kind.
DetailModel::Card fullCard() {
    DetailModel::Card card;
    card.event = testsupport::ownEvent(QStringLiteral("분기 계획 회의"));
    card.event.hasAlarms = true;
    card.event.hasAttendees = true;
    card.via = DetailModel::Via::month;
    card.detail.event = card.event;
    card.detail.location = QStringLiteral("본관 3층 회의실");
    card.detail.url = QUrl(QStringLiteral("https://example.com/plan"));
    card.detail.notes = QStringLiteral("안건\n1. 지난 분기\n2. 다음 분기");
    card.detail.alarms = {EventDetail::Alarm::relative(-600)};
    for (const char* name : {"민지", "서준", "하은"})
        card.detail.attendees.push_back({QString::fromUtf8(name), {}, false, false});
    return card;
}

// The panel's detail layer over a 640 × 694 panel, under the floating layer the root puts
// over it.
struct DetailCardScene {
    DetailCardScene() {
        loadMarchCalendars(state, {benchCalendar("home"), benchCalendar("work")});
        installSymbolProvider(*view.engine());
        view.resize(640, 694);
        root = showInView(view,
                          "import QtQuick\nimport Velmoran.Views\nTimePickerFloatingLayer { "
                          "width: 640; height: 694\nDetailCardLayer { anchors.fill: parent; "
                          "container: Qt.rect(0, 0, width, height)\n"
                          "view: DetailViewState { appState: benchState }\n"
                          "recurrence: RecurrenceViewState { appState: benchState } } }",
                          error, "benchState", &state);
    }

    BenchAppState bench;
    AppState& state = *bench.app;
    QQuickView view;
    std::unique_ptr<QQuickItem> root;
    std::string error;
};

void BM_DetailCardOpenFrame(benchmark::State& state) {
    DetailCardScene scene;
    if (!scene.root) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    DetailModel& detail = scene.state.detail();
    const DetailModel::Card card = fullCard();
    // The first card, which reads the card's QML, is not measured.
    detail.setCard(card);
    QCoreApplication::processEvents();
    (void)scene.view.grabWindow();
    for (auto _ : state) {
        state.PauseTiming();
        detail.closeDetail(DetailModel::CloseReason::button);
        QCoreApplication::processEvents();
        (void)scene.view.grabWindow();
        state.ResumeTiming();
        detail.setCard(card);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(scene.view.grabWindow());
    }
}
BENCHMARK(BM_DetailCardOpenFrame)->Unit(benchmark::kMillisecond);

// Another event's card in place of the open one, as a click on a second block gives.
void BM_DetailCardSwitchFrame(benchmark::State& state) {
    DetailCardScene scene;
    if (!scene.root) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    DetailModel& detail = scene.state.detail();
    DetailModel::Card cards[2] = {fullCard(), fullCard()};
    cards[1].event.id = QStringLiteral("other");
    cards[1].event.title = QStringLiteral("점심");
    cards[1].detail.event = cards[1].event;
    cards[1].detail.attendees.clear();
    detail.setCard(cards[1]);
    QCoreApplication::processEvents();
    (void)scene.view.grabWindow();
    int shown = 1;
    for (auto _ : state) {
        shown = 1 - shown;
        detail.setCard(cards[shown]);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(scene.view.grabWindow());
    }
}
BENCHMARK(BM_DetailCardSwitchFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmoran
