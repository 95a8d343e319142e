// A re-plan of reminders over 10,000 occurrences in the 60-day window: some all-day, some
// with alarms of their own, some in a hidden calendar, a hundred with overrides. "Full" starts
// from no pending reminders (50 are added); "unchanged" finds the plan already pending (only
// the status and the pending list are read). The target is under 20 ms for either.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTimeZone>
#include <QUuid>

#include "RecordingNotificationCenter.h"
#include "ScopedConfigHome.h"
#include "services/ReminderModel.h"

namespace velmoran {
namespace {

constexpr int occurrenceCount = 10000;

const QTimeZone seoul("Asia/Seoul");
// Built after seoul, which it reads: globals within a file are initialized in the order they are
// declared. A fixed time gives each run the same plan to work out.
const QDateTime now(QDate(2026, 3, 9), QTime(8, 0), seoul);

std::vector<CalendarEvent> occurrences() {
    std::vector<CalendarEvent> events;
    events.reserve(occurrenceCount);
    for (int i = 0; i < occurrenceCount; ++i) {
        CalendarEvent e;
        e.itemID = QStringLiteral("item-%1").arg(i % 2500);  // four occurrences per series
        // The index keeps ids distinct within a series: items 0 and 7500 share item-0, day 0 and a
        // midnight start, yet become item-0-0 and item-0-7500.
        e.id = e.itemID + QStringLiteral("-%1").arg(i);
        e.title = QStringLiteral("회의 %1").arg(i);
        e.isAllDay = i % 10 == 0;
        const QDate day = now.date().addDays(i % 60);
        // Timed events start between 08:00 and 19:45; i = 5 falls on day 5 at 13:15. Day 0 holds
        // only all-day events, since a multiple of 60 is also a multiple of 10.
        e.start = e.isAllDay ? day.startOfDay(seoul)
                             : QDateTime(day, QTime(8 + i % 12, (i % 4) * 15), seoul);
        e.end = e.start.addSecs(e.isAllDay ? 86400 : 3600);
        e.calendarID = i % 7 == 0 ? QStringLiteral("hidden") : QStringLiteral("work");
        e.hasAlarms = i % 5 == 0;
        e.isRecurring = true;
        events.push_back(std::move(e));
    }
    return events;
}

// Member order matters: the model refers to center, prefs and, through its lambda, this object's
// events, so it is declared last and destroyed first. Keep the fixture in place, as the lambda
// holds its address.
struct Fixture {
    Fixture() : domain(QStringLiteral("bench.reminders.") + QUuid::createUuid().toString()) {
        prefs =
            std::make_unique<Preferences>(std::make_unique<platform::UserDefaults>(domain), domain);
        prefs->defaults().setBoolean(PreferenceKey::reminderEnabled, true);
        ReminderOverrides overrides;
        for (int i = 0; i < 100; ++i) {
            // Steps of 25 run from item-0 to item-2475, below the 2,500 series, so each override
            // matches four occurrences.
            overrides.insert(QStringLiteral("item-%1").arg(i * 25), {i % 2 == 0, 30});
        }
        prefs->setReminderOverrides(overrides);
        model = std::make_unique<ReminderModel>(
            center, *prefs,
            [this](const DateInterval&) {
                // Returns the whole list whatever interval is asked for, in a future that is
                // already finished.
                return QtFuture::makeReadyFuture(ReminderModel::Events(shareEvents(events)));
            },
            [] { return QSet<QString>{QStringLiteral("hidden")}; },
            [] {
                Calendar calendar;
                calendar.timeZone = seoul;
                return ReminderContext{calendar, now};
            });
    }

    void reschedule() {
        QFuture<void> run = model->reschedule(QStringLiteral("bench"));
        while (!run.isFinished()) QCoreApplication::processEvents();
    }

    testsupport::ScopedConfigHome home;
    QString domain;
    std::unique_ptr<Preferences> prefs;
    testsupport::RecordingNotificationCenter center;
    std::vector<CalendarEvent> events = occurrences();
    std::unique_ptr<ReminderModel> model;
};

void BM_RescheduleFull(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) {
        // Cleared inside the timed loop, otherwise the second iteration would find the first one's
        // reminders.
        fixture.center.pending.clear();
        fixture.reschedule();
    }
    state.counters["pending"] = static_cast<double>(fixture.center.pending.size());
}

void BM_RescheduleUnchanged(benchmark::State& state) {
    Fixture fixture;
    // An untimed first run fills the pending list.
    fixture.reschedule();
    for (auto _ : state) fixture.reschedule();
    state.counters["pending"] = static_cast<double>(fixture.center.pending.size());
}

BENCHMARK(BM_RescheduleFull)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RescheduleUnchanged)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velmoran
