// The calendar store over a large calendar folder: 10,000 events in four calendars of two
// sources, one in ten of them a series, read for one month and for one year. "Cold" reads
// with a new store (every file parsed), "warm" with one that has read the folder before and
// seen no change since. The same for 100,000 events, one month cold, and paged through the
// year; "peakMB" is the most memory the whole process has held so far, "rssMB" what it holds
// after the last read with the store kept and "heapMB" the part of it the heap gives out (run
// a 100,000-event bench alone for its own figures). "NextMonth" pages: a store that read one
// month reads the next.
// And 50 lunar series paged the same way ("LunarNextMonth"): a rule in another calendar scale
// walks from its start. And the same walk in an edit ("LunarSeriesMadeTimed"): a lunar
// birthday since 1960 with twelve years left out, made timed.
// And over a hostile folder: small files made to cost time or memory, 20 of each kind, read
// for one month; the "events" counter shows how many occurrences they may give. And 100 files
// of rules no date fits, read cold for one month.
// And the floor a cold read cannot go below: libical's bare parse of the same 10,000 files, on
// one thread ("ParseFloorCold") and shared among as many threads as the store's workers
// ("ParseFloorColdParallel"). The cold reads and the floors give the CPU time of the whole
// process, the store's workers included, so that a cold read's cost over a floor is their two
// CPU figures' ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <libical/ical.h>
#include <malloc.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <atomic>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "GuiBenchmarkMain.h"
#include "calendar/IcsCalendarStore.h"
#include "calendarstore/IcsEventStore.h"
#include "calendarstore/IcsItem.h"
#include "calendarstore/IcsItemEdit.h"
#include "calendarstore/IcsOccurrences.h"
#include "calendarstore/IcsZone.h"

namespace velmoran {
namespace {

constexpr int eventCount = 10000;
constexpr int largeEventCount = 100000;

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

// A folder of `count` events, made in `dir`.
QString writeFolder(const QTemporaryDir& dir, int count) {
    const QString path = dir.path() + QStringLiteral("/calendars");
    const char* const calendars[] = {"personal/home", "personal/family", "work/team",
                                     "work/company"};
    for (const char* calendar : calendars) QDir().mkpath(path + u'/' + QLatin1String(calendar));
    for (const char* source : {"personal", "work"}) {
        QFile addresses(path + u'/' + QLatin1String(source) + QStringLiteral("/addresses"));
        addresses.open(QIODevice::WriteOnly);
        addresses.write("me@example.com\n");
    }
    for (int i = 0; i < count; ++i) {
        QFile file(path + u'/' + QLatin1String(calendars[i % 4]) + QStringLiteral("/event-") +
                   QString::number(i) + QStringLiteral(".ics"));
        file.open(QIODevice::WriteOnly);
        file.write(eventText(i));
    }
    return path;
}

// The folders, written once for the whole run when first used.
const QString& benchRoot() {
    static QTemporaryDir dir;
    static const QString root = writeFolder(dir, eventCount);
    return root;
}

const QString& largeRoot() {
    static QTemporaryDir dir;
    static const QString root = writeFolder(dir, largeEventCount);
    return root;
}

QByteArray valueList(int from, int to) {
    QByteArray out = QByteArray::number(from);
    for (int i = from + 1; i <= to; ++i) out += ',' + QByteArray::number(i);
    return out;
}

// The body of each kind of hostile file, from its number.
QByteArray hostileText(int kind, int i) {
    const QByteArray uid = "UID:hostile-" + QByteArray::number(kind) + '-' + QByteArray::number(i) +
                           "\r\nDTSTAMP:20250101T000000Z\r\n";
    QByteArray zone;
    QByteArray event = "BEGIN:VEVENT\r\n" + uid;
    switch (kind) {
        case 0:  // a daily rule that is one every second
            event += "DTSTART:20270101T000000Z\r\nRRULE:FREQ=DAILY;BYHOUR=" + valueList(0, 23) +
                     ";BYMINUTE=" + valueList(0, 59) + ";BYSECOND=" + valueList(0, 59) + "\r\n";
            break;
        case 1:  // hourly from years back
            event += "DTSTART:20200101T000000Z\r\nRRULE:FREQ=HOURLY\r\n";
            break;
        case 2:  // every second from years back
            event += "DTSTART:20000101T000000Z\r\nRRULE:FREQ=SECONDLY\r\n";
            break;
        case 3:  // no date fits
            event += "DTSTART:20000101T000000Z\r\nRRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30\r\n";
            break;
        case 4:  // a zone whose rule picks every day from year 1
            zone =
                "BEGIN:VTIMEZONE\r\nTZID:Busy\r\nBEGIN:STANDARD\r\nDTSTART:00010101T000000\r\n"
                "RRULE:FREQ=YEARLY;BYMONTH=" +
                valueList(1, 12) +
                ";BYDAY=MO,TU,WE,TH,FR,SA,SU\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
                "END:STANDARD\r\nEND:VTIMEZONE\r\n";
            event += "DTSTART;TZID=Busy:20270310T090000\r\n";
            break;
        default:  // a TZID of 40,000 "/" parts
            event += "DTSTART;TZID=" + QByteArray(40000, 'x').replace("x", "/a") +
                     ":20270310T090000\r\n";
            break;
    }
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n" + zone + event +
           "SUMMARY:hostile\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

constexpr int hostileKinds = 6;

// A root of one calendar, its files made by `write(calendar folder)`, in `dir`.
QString oneCalendarRoot(const QTemporaryDir& dir,
                        const std::function<void(const QString&)>& write) {
    const QString path = dir.path() + QStringLiteral("/calendars");
    const QString calendar = path + QStringLiteral("/personal/home");
    QDir().mkpath(calendar);
    write(calendar);
    return path;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

const QString& hostileRoot() {
    static QTemporaryDir dir;
    static const QString root = oneCalendarRoot(dir, [](const QString& calendar) {
        for (int kind = 0; kind < hostileKinds; ++kind) {
            for (int i = 0; i < 20; ++i) {
                writeFile(calendar + QStringLiteral("/hostile-%1-%2.ics").arg(kind).arg(i),
                          hostileText(kind, i));
            }
        }
    });
    return root;
}

constexpr int lunarFiles = 50;

// 50 lunar series, as a family's birthdays and memorial days are kept: yearly in the Chinese
// calendar from 1950 to 1999, one in five monthly.
const QString& lunarRoot() {
    static QTemporaryDir dir;
    static const QString root = oneCalendarRoot(dir, [](const QString& calendar) {
        for (int i = 0; i < lunarFiles; ++i) {
            const QByteArray start = QDate(1950 + i, 1 + i % 12, 1 + i % 28)
                                         .toString(QStringLiteral("yyyyMMdd"))
                                         .toLatin1();
            writeFile(calendar + QStringLiteral("/lunar-%1.ics").arg(i),
                      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\nBEGIN:VEVENT\r\n"
                      "UID:lunar-" +
                          QByteArray::number(i) +
                          "\r\nDTSTAMP:20250101T000000Z\r\nDTSTART;VALUE=DATE:" + start +
                          "\r\nRRULE:RSCALE=CHINESE;FREQ=" + (i % 5 == 0 ? "MONTHLY" : "YEARLY") +
                          "\r\nSUMMARY:음력\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
        }
    });
    return root;
}

constexpr int impossibleRuleFiles = 100;

// 100 files of a rule no date fits, each its own ("30 February", "31 April", the last Friday
// that is the 15th and the like).
const QString& impossibleRoot() {
    static QTemporaryDir dir;
    static const QString root = oneCalendarRoot(dir, [](const QString& calendar) {
        static const char* const rules[] = {
            "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30", "FREQ=YEARLY;BYMONTH=4;BYMONTHDAY=31",
            "FREQ=MONTHLY;BYMONTH=11;BYMONTHDAY=31", "FREQ=DAILY;BYMONTH=2;BYMONTHDAY=-30",
            "FREQ=MONTHLY;BYDAY=-1FR;BYMONTHDAY=15"};
        for (int i = 0; i < impossibleRuleFiles; ++i) {
            writeFile(calendar + QStringLiteral("/never-%1.ics").arg(i),
                      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\nBEGIN:VEVENT\r\n"
                      "UID:never-" +
                          QByteArray::number(i) +
                          "\r\nDTSTAMP:20250101T000000Z\r\nDTSTART:20000101T000000Z\r\nRRULE:" +
                          rules[std::size_t(i) % std::size(rules)] +
                          "\r\nSUMMARY:never\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
        }
    });
    return root;
}

constexpr int farSeriesFiles = 100;

// 100 weekly series from a year typed centuries ahead (2700 and on), each in a zone its file
// defines: a read of a month of today shows none of them, and should cost little more than
// reading their files once.
const QString& farSeriesRoot() {
    static QTemporaryDir dir;
    static const QString root = oneCalendarRoot(dir, [](const QString& calendar) {
        for (int i = 0; i < farSeriesFiles; ++i) {
            writeFile(calendar + QStringLiteral("/far-%1.ics").arg(i),
                      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n"
                      "BEGIN:VTIMEZONE\r\nTZID:Office Time\r\n"
                      "BEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
                      "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
                      "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\n"
                      "BEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\n"
                      "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
                      "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\n"
                      "END:VTIMEZONE\r\nBEGIN:VEVENT\r\nUID:far-" +
                          QByteArray::number(i) + "\r\nDTSTAMP:20250101T000000Z\r\n" +
                          "DTSTART;TZID=Office Time:" + QByteArray::number(2700 + i * 50) +
                          "0301T090000\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:far\r\n"
                          "END:VEVENT\r\nEND:VCALENDAR\r\n");
        }
    });
    return root;
}

std::unique_ptr<IcsCalendarStore> makeStore(const QString& root = benchRoot()) {
    return std::make_unique<IcsCalendarStore>(CalendarSource::system(1, QTimeZone("Asia/Seoul")),
                                              IcsCalendarStore::Options{root, std::nullopt});
}

// The events of the window, held in `shown` until the next read replaces them, as the schedule
// holds the month it shows.
std::size_t read(IcsCalendarStore& store, const QDate& from, const QDate& to, SharedEvents& shown) {
    const QTimeZone seoul("Asia/Seoul");
    QFuture<platform::StoreResult<SharedEvents>> f =
        store.events(from.startOfDay(seoul), to.startOfDay(seoul));
    f.waitForFinished();
    shown = f.takeResult().value();
    return shown->size();
}

// A figure of the process's status in MB: "VmHWM" the most memory it has held, "VmRSS" what
// it holds now.
double statusMegabytes(const QByteArray& key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').front().toDouble() / 1024;
    }
    return 0;
}

double peakMegabytes() { return statusMegabytes("VmHWM"); }

// The memory figures of a bench, taken while its store is kept.
void countMemory(benchmark::State& state) {
    state.counters["peakMB"] = peakMegabytes();
    state.counters["rssMB"] = statusMegabytes("VmRSS");
    const struct mallinfo2 heap = mallinfo2();
    state.counters["heapMB"] = double(heap.uordblks + heap.hblkhd) / (1024 * 1024);
}

void run(benchmark::State& state, bool cold, const QDate& from, const QDate& to,
         const QString& root = benchRoot()) {
    std::unique_ptr<IcsCalendarStore> store = makeStore(root);
    SharedEvents shown;
    if (!cold) read(*store, from, to, shown);
    std::size_t events = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            shown.reset();
            store = makeStore(root);
            state.ResumeTiming();
        }
        events = read(*store, from, to, shown);
        benchmark::DoNotOptimize(events);
    }
    state.counters["events"] = static_cast<double>(events);
    countMemory(state);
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

// Paging: a store that has read one month reads the next, through the year and round again.
void pageMonths(benchmark::State& state, const QString& root) {
    std::unique_ptr<IcsCalendarStore> store = makeStore(root);
    SharedEvents shown;
    QDate month(2025, 1, 1);
    read(*store, month, month.addMonths(1), shown);
    std::size_t events = 0;
    for (auto _ : state) {
        month = month.month() == 12 ? QDate(2025, 1, 1) : month.addMonths(1);
        events = read(*store, month, month.addMonths(1), shown);
        benchmark::DoNotOptimize(events);
    }
    state.counters["events"] = static_cast<double>(events);
    countMemory(state);
}

void BM_StoreNextMonth(benchmark::State& state) { pageMonths(state, benchRoot()); }

void BM_LargeMonthCold(benchmark::State& state) {
    run(state, true, QDate(2025, 3, 1), QDate(2025, 4, 1), largeRoot());
}
void BM_LargeNextMonth(benchmark::State& state) { pageMonths(state, largeRoot()); }

void BM_LunarNextMonth(benchmark::State& state) { pageMonths(state, lunarRoot()); }

void BM_HostileMonthCold(benchmark::State& state) {
    run(state, true, QDate(2027, 3, 1), QDate(2027, 4, 1), hostileRoot());
}
void BM_HostileMonthWarm(benchmark::State& state) {
    run(state, false, QDate(2027, 3, 1), QDate(2027, 4, 1), hostileRoot());
}
void BM_FarSeriesMonthCold(benchmark::State& state) {
    run(state, true, QDate(2025, 3, 1), QDate(2025, 4, 1), farSeriesRoot());
}
void BM_FarSeriesNextMonth(benchmark::State& state) { pageMonths(state, farSeriesRoot()); }
void BM_ImpossibleRulesCold(benchmark::State& state) {
    run(state, true, QDate(2027, 3, 1), QDate(2027, 4, 1), impossibleRoot());
}

// An edit checks each value it carries (here twelve EXDATEs) against the series' occurrences.
void BM_LunarSeriesMadeTimed(benchmark::State& state) {
    QByteArray text =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\nBEGIN:VEVENT\r\n"
        "UID:birthday\r\nDTSTAMP:20250101T000000Z\r\nDTSTART;VALUE=DATE:19600315\r\n"
        "RRULE:RSCALE=CHINESE;FREQ=YEARLY\r\nSUMMARY:음력 생일\r\n";
    platform::SystemZones zones;
    const QTimeZone seoul("Asia/Seoul");
    const platform::SystemZone floating(seoul);
    const platform::ParsedItem series =
        platform::parseIcsItem(text + "END:VEVENT\r\nEND:VCALENDAR\r\n", zones, {});
    if (!series.item) {
        state.SkipWithError("the series was not read");
        return;
    }
    // Twelve of its occurrences from 2000 on left out.
    std::vector<platform::IcsOccurrence> years;
    platform::forEachOccurrence(
        *series.item, QDateTime(QDate(2000, 1, 1), QTime(0, 0), seoul).toMSecsSinceEpoch(),
        QDateTime(QDate(2027, 1, 1), QTime(0, 0), seoul).toMSecsSinceEpoch(), floating,
        [&years](const platform::IcsOccurrence& o) { years.push_back(o); }, 100);
    if (years.size() < 27) {
        state.SkipWithError("the series has too few occurrences");
        return;
    }
    for (std::size_t i = 0; i < 12; ++i) {
        text += "EXDATE;VALUE=DATE:" +
                QDateTime::fromSecsSinceEpoch(years[i * 2].start, seoul)
                    .date()
                    .toString(QStringLiteral("yyyyMMdd"))
                    .toLatin1() +
                "\r\n";
    }
    text += "END:VEVENT\r\nEND:VCALENDAR\r\n";
    const platform::ParsedItem parsed = platform::parseIcsItem(text, zones, {});
    // The whole series, from its first occurrence on.
    const std::optional<platform::IcsOccurrence> first =
        platform::firstOccurrence(*parsed.item, floating);
    if (!first) {
        state.SkipWithError("the series has no first occurrence");
        return;
    }
    const platform::StoreEvent occurrence =
        platform::storeEvent(QString(), QString(), *first, parsed.item);
    const platform::ItemEditContext context{seoul, zones, QDateTime::currentDateTimeUtc()};
    platform::StoreEventEdit edit;
    edit.times = platform::StoreTimes{occurrence.start.addSecs(9 * 3600),
                                      occurrence.start.addSecs(10 * 3600), false};
    for (auto _ : state) {
        const auto change =
            platform::savedItemText(text, context, occurrence, edit,
                                    platform::StoreSpan::futureEvents, QStringLiteral("rest"));
        if (!change.ok()) {
            state.SkipWithError(
                ("the edit was refused: " + change.error().text().toStdString()).c_str());
            return;
        }
        benchmark::DoNotOptimize(change.value().text);
    }
}

// The paths of the folder's item files, in no particular order.
std::vector<QByteArray> itemPaths(const QString& root) {
    std::vector<QByteArray> paths;
    QDirIterator it(root, {QStringLiteral("*.ics")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) paths.push_back(QFile::encodeName(it.next()));
    return paths;
}

// Each file opened, read whole and parsed by libical, its tree freed: nothing of the store's.
// The files from `next` on, `step` at a time, until none are left.
void parseFloor(const std::vector<QByteArray>& paths, std::atomic<std::size_t>& next,
                std::size_t step, std::atomic<bool>& failed) {
    std::vector<char> room(64 * 1024);
    for (std::size_t from = next.fetch_add(step); from < paths.size();
         from = next.fetch_add(step)) {
        for (std::size_t i = from; i < std::min(paths.size(), from + step); ++i) {
            const int fd = open(paths[i].constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                failed = true;
                return;
            }
            std::size_t filled = 0;
            while (filled + 1 < room.size()) {
                const ssize_t got = ::read(fd, room.data() + filled, room.size() - 1 - filled);
                if (got <= 0) break;
                filled += std::size_t(got);
            }
            close(fd);
            room[filled] = '\0';
            icalcomponent* parsed = icalparser_parse_string(room.data());
            benchmark::DoNotOptimize(parsed);
            icalcomponent_free(parsed);
        }
    }
}

// The floor on `threads` threads at once (one: on this thread alone).
void floorOn(benchmark::State& state, int threads) {
    const std::vector<QByteArray> paths = itemPaths(benchRoot());
    // As the store does once before any parse.
    icalerror_set_errors_are_fatal(0);
    icaltimezone_get_builtin_timezones();
    std::atomic<bool> failed = false;
    for (auto _ : state) {
        std::atomic<std::size_t> next = 0;
        if (threads == 1) {
            parseFloor(paths, next, paths.size(), failed);
        } else {
            std::vector<std::thread> helpers;
            for (int t = 1; t < threads; ++t) {
                helpers.emplace_back([&] { parseFloor(paths, next, 16, failed); });
            }
            parseFloor(paths, next, 16, failed);
            for (std::thread& helper : helpers) helper.join();
        }
        if (failed) {
            state.SkipWithError("an item file could not be opened");
            return;
        }
    }
    state.counters["files"] = static_cast<double>(paths.size());
    state.counters["threads"] = threads;
}

void BM_ParseFloorCold(benchmark::State& state) { floorOn(state, 1); }

// The same work shared out as the store shares a cold read among its workers: where running
// on every core at once costs more CPU time than the same work on one, this floor pays it too.
void BM_ParseFloorColdParallel(benchmark::State& state) {
    floorOn(state, platform::IcsEventStore::defaultWorkers());
}

BENCHMARK(BM_StoreMonthCold)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_StoreMonthWarm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoreYearCold)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_StoreYearWarm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoreNextMonth)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LargeMonthCold)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(1);
BENCHMARK(BM_LargeNextMonth)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(12);
BENCHMARK(BM_LunarNextMonth)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LunarSeriesMadeTimed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostileMonthCold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HostileMonthWarm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImpossibleRulesCold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FarSeriesMonthCold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FarSeriesNextMonth)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParseFloorCold)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ParseFloorColdParallel)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace velmoran

int main(int argc, char** argv) { return runBenchmarksInGuiApplication(argc, argv); }
