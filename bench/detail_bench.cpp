// The detail card's two heaviest user steps (target: each under 16 ms, one frame):
// beginning an edit on the 4,000th occurrence of a daily series of 5,000 days, which counts
// the occurrences the series has left; and one typed date read by the core when the focus
// leaves the date field.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QTimeZone>
#include <memory>

#include "calendar/IcsCalendarStore.h"
#include "detail/DetailModel.h"
#include "foundation/Announcer.h"
#include "foundation/Scheduler.h"
#include "input/CoreDateFieldReader.h"

namespace velmoran {
namespace {

constexpr int seriesDays = 5000;
// Counted from 1, so 1,000 occurrences of the series still follow the opened one.
constexpr int openedOccurrence = 4000;

// Built once and handed out by reference, so the time zone lookup is not repeated inside the timed
// loops.
const Calendar& seoul() {
    static const Calendar calendar{QTimeZone("Asia/Seoul"), 2, 1, QLocale(QLocale::Korean)};
    return calendar;
}

QDateTime seoulAt(const QDate& day, int hour) {
    return QDateTime(day, QTime(hour, 0), seoul().timeZone);
}

// A card model over a store that is never asked: the card is put in place directly.
struct Card {
    // The order of the members matters: the store takes its path from `dir`, and the model is
    // built over the store, scheduler and announcer, which therefore come before it and are
    // destroyed after it.
    QTemporaryDir dir;
    IcsCalendarStore store{CalendarSource::system(2, QTimeZone("Asia/Seoul")),
                           IcsCalendarStore::Options{dir.path() + QStringLiteral("/none"), {}}};
    FakeScheduler scheduler;
    LoggingAnnouncer announcer;
    DetailModel model{store, scheduler, CoreDateFieldReader::asReader(), announcer};

    explicit Card(const EventDetail& detail) {
        // Pins the model's present to 09:00 on Thursday 5 March 2026, so that relative dates read
        // the same on every run.
        model.context = [] {
            return DetailModel::Context{.calendar = seoul(), .now = seoulAt(QDate(2026, 3, 5), 9)};
        };
        DetailModel::Card card;
        card.event = detail.event;
        card.detail = detail;
        model.setCard(card);
    }
};

EventDetail dailySeriesDetail() {
    const QDate first(2026, 1, 1);
    // The first day is occurrence 1, hence the minus one: 3,999 days after 1 January 2026 is 13
    // December 2036.
    const QDate opened = first.addDays(openedOccurrence - 1);
    EventDetail detail;
    detail.event.id = QStringLiteral("series-occurrence");
    detail.event.itemID = QStringLiteral("series");
    detail.event.title = QStringLiteral("매일 운동");
    detail.event.calendarID = QStringLiteral("home");
    detail.event.start = seoulAt(opened, 7);
    detail.event.end = seoulAt(opened, 8);
    // Equal to the start, as for an occurrence that still sits where the daily rule puts it;
    // seriesStart below has the same hour, 07:00.
    detail.event.occurrenceDate = detail.event.start;
    detail.event.isRecurring = true;
    detail.event.isOrganizer = true;
    InputRecurrence rule;
    rule.frequency = InputRecurrence::Frequency::daily;
    rule.interval = 1;
    rule.count = seriesDays;
    detail.recurrence = EventDetail::Recurrence::makeRule(rule);
    detail.seriesStart = seoulAt(first, 7);
    detail.endsByCount = true;
    return detail;
}

// Only beginEdit is timed. The draft is checked and cancelled with the clock paused, so each pass
// begins without an open edit.
void BM_BeginEditOnALateOccurrenceOfALongSeries(benchmark::State& state) {
    Card card(dailySeriesDetail());
    for (auto _ : state) {
        card.model.beginEdit(std::nullopt);
        state.PauseTiming();
        if (!card.model.card()->edit) state.SkipWithError("no draft");
        card.model.cancelEdit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BeginEditOnALateOccurrenceOfALongSeries)->Unit(benchmark::kMillisecond);

// The reverse of the benchmark above: opening the edit and setting the text are untimed, and only
// the reading of the typed text is measured.
void BM_TypedDateReadByTheCore(benchmark::State& state) {
    EventDetail detail;
    detail.event.id = QStringLiteral("one");
    detail.event.title = QStringLiteral("회의");
    detail.event.calendarID = QStringLiteral("home");
    detail.event.start = seoulAt(QDate(2026, 3, 5), 10);
    detail.event.end = seoulAt(QDate(2026, 3, 5), 11);
    detail.event.isOrganizer = true;
    Card card(detail);
    for (auto _ : state) {
        state.PauseTiming();
        // Clears the edit the previous pass left open. It stands at the start of the pass, not the
        // end, so that the last edit survives the loop for the check below.
        card.model.cancelEdit();
        card.model.beginEdit(DetailRow::date);
        // The text means Friday of next week, 13 March from the pinned day, so a successful
        // reading has to move the start away from 5 March.
        card.model.setDateText(QStringLiteral("다음 주 금요일"));
        state.ResumeTiming();
        card.model.readTypedTexts();
    }
    // An unchanged start means the loop timed a reading that had no effect, and the figure is then
    // reported as an error.
    if (card.model.card()->edit->values.times.start == detail.event.start) {
        state.SkipWithError("the typed date was not read");
    }
}
BENCHMARK(BM_TypedDateReadByTheCore)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmoran
