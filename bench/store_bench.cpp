// The calendar store over a large calendar folder: 10,000 events in four calendars of two
// sources, one in ten of them a series, read for one month and for one year. "Cold" reads
// with a new store (every file parsed), "warm" with one that has read the folder before.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <memory>

#include "calendar/IcsCalendarStore.h"

namespace velmoran {
namespace {

constexpr int eventCount = 10000;

QByteArray stamp(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyyMMdd'T'HHmmss")).toLatin1();
}

QByteArray eventText(int i) {
    // Spread over 2025, 08:00 to 19:00 Seoul, 30 to 120 minutes long.
    const QDateTime start(QDate(2025, 1, 1).addDays(i * 7 % 365), QTime(8 + i % 12, (i % 4) * 15));
    const QDateTime end = start.addSecs(1800 * (1 + i % 4));
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\nBEGIN:VEVENT\r\n";
    text += "UID:bench-" + QByteArray::number(i) + "\r\nDTSTAMP:20250101T000000Z\r\n";
    if (i % 50 == 0) {
        text +=
            "DTSTART;VALUE=DATE:" + start.date().toString(QStringLiteral("yyyyMMdd")).toLatin1() +
            "\r\nDTEND;VALUE=DATE:" +
            start.date().addDays(1 + i % 3).toString(QStringLiteral("yyyyMMdd")).toLatin1() +
            "\r\n";
    } else {
        text += "DTSTART;TZID=Asia/Seoul:" + stamp(start) +
                "\r\nDTEND;TZID=Asia/Seoul:" + stamp(end) + "\r\n";
    }
    if (i % 10 == 0) {
        static const char* const rules[] = {"FREQ=WEEKLY", "FREQ=DAILY;COUNT=30",
                                            "FREQ=MONTHLY;BYDAY=-1FR", "FREQ=WEEKLY;BYDAY=MO,WE,FR",
                                            "FREQ=YEARLY"};
        text += QByteArray("RRULE:") + rules[(i / 10) % 5] + "\r\n";
    }
    text += "SUMMARY:일정 " + QByteArray::number(i) + "\r\nLOCATION:회의실 " +
            QByteArray::number(i % 20) + "\r\n";
    if (i % 3 == 0) {
        text +=
            "ORGANIZER;CN=Boss:mailto:boss@example.com\r\n"
            "ATTENDEE;PARTSTAT=ACCEPTED:mailto:me@example.com\r\n"
            "ATTENDEE;CN=Kim;PARTSTAT=TENTATIVE:mailto:kim@example.com\r\n";
    }
    if (i % 4 == 0) text += "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT10M\r\nEND:VALARM\r\n";
    text += "END:VEVENT\r\nEND:VCALENDAR\r\n";
    return text;
}

// The folder, written once for the whole run.
const QString& benchRoot() {
    static QTemporaryDir dir;
    static const QString root = [] {
        const QString path = dir.path() + QStringLiteral("/calendars");
        const char* const calendars[] = {"personal/home", "personal/family", "work/team",
                                         "work/company"};
        for (const char* calendar : calendars) QDir().mkpath(path + u'/' + QLatin1String(calendar));
        for (const char* source : {"personal", "work"}) {
            QFile addresses(path + u'/' + QLatin1String(source) + QStringLiteral("/addresses"));
            addresses.open(QIODevice::WriteOnly);
            addresses.write("me@example.com\n");
        }
        for (int i = 0; i < eventCount; ++i) {
            QFile file(path + u'/' + QLatin1String(calendars[i % 4]) + QStringLiteral("/event-") +
                       QString::number(i) + QStringLiteral(".ics"));
            file.open(QIODevice::WriteOnly);
            file.write(eventText(i));
        }
        return path;
    }();
    return root;
}

std::unique_ptr<IcsCalendarStore> makeStore() {
    return std::make_unique<IcsCalendarStore>(CalendarSource::system(1, QTimeZone("Asia/Seoul")),
                                              IcsCalendarStore::Options{benchRoot(), std::nullopt});
}

std::size_t read(IcsCalendarStore& store, const QDate& from, const QDate& to) {
    const QTimeZone seoul("Asia/Seoul");
    QFuture<platform::StoreResult<std::vector<CalendarEvent>>> f =
        store.events(from.startOfDay(seoul), to.startOfDay(seoul));
    f.waitForFinished();
    return f.result().value().size();
}

void run(benchmark::State& state, bool cold, const QDate& from, const QDate& to) {
    benchRoot();
    std::unique_ptr<IcsCalendarStore> store = makeStore();
    if (!cold) read(*store, from, to);
    std::size_t events = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            store = makeStore();
            state.ResumeTiming();
        }
        events = read(*store, from, to);
        benchmark::DoNotOptimize(events);
    }
    state.counters["events"] = static_cast<double>(events);
}

void BM_StoreMonthCold(benchmark::State& state) {
    run(state, true, QDate(2025, 3, 1), QDate(2025, 4, 1));
}
void BM_StoreMonthWarm(benchmark::State& state) {
    run(state, false, QDate(2025, 3, 1), QDate(2025, 4, 1));
}
void BM_StoreYearCold(benchmark::State& state) {
    run(state, true, QDate(2025, 1, 1), QDate(2026, 1, 1));
}
void BM_StoreYearWarm(benchmark::State& state) {
    run(state, false, QDate(2025, 1, 1), QDate(2026, 1, 1));
}

BENCHMARK(BM_StoreMonthCold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoreMonthWarm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoreYearCold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoreYearWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velmoran

// The store's thread needs the application object.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
