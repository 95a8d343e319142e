// From the app's start to its item in the tray: the program started as a session starts it, on
// an X server of its own, over a calendar folder of 2,000 events in the month, and timed until
// the tray has the item's registration ("registeredMs", median) and until the item answers the
// tray's first read of its properties, which the tray needs before it draws the item ("medianMs";
// target: at most 300 ms on a busy machine). Arg 0 is a first run, which opens the welcome window
// as well; arg 1 the start of a session of someone who has seen it and this version's notes.
//
// The app's resident memory over 10,000 events in the month, started as someone who has seen
// the welcome starts it: at rest ("restMB", median; target: at most 50 MB), its item in the tray
// and the month read, once the launch has given back what it freed; and with the panel open,
// drawn and settled ("openMB", median; target: at most 80 MB). The click on the item until the
// server maps the panel's window, its view compiled and made by that first open, is the first
// open ("firstOpenMs", median; target: at most 150 ms).
//
// It needs a session bus of its own:
//
//     dbus-run-session -- build/bench/launch_bench
//
// VELMORAN_BENCH_APP names another build of the app to time, to run old and new side by side.
#include <benchmark/benchmark.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "GuiBenchmarkMain.h"
#include "RunLoopUntil.h"
#include "StubStatusNotifierWatcher.h"
#include "XvfbServer.h"

namespace velmoran {
namespace {

constexpr int waitMilliseconds = 30000;

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// A home of its own: the XDG folders and one calendar of `events` events this month; with
// `returning`, preferences that have seen the welcome and this version.
QProcessEnvironment home(const QTemporaryDir& dir, int events, bool returning) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                               "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString path = dir.filePath(QString::fromLatin1(folder));
        QDir().mkpath(path);
        environment.insert(QString::fromLatin1(folder), path);
    }
    if (returning) {
        writeFile(environment.value(QStringLiteral("XDG_CONFIG_HOME")) +
                      QStringLiteral("/org.velmoran.Velmoran.json"),
                  R"({"VelmoranOnboardingSeen": true, "VelmoranLastSeenVersion": ")" +
                      QByteArray(VELMORAN_APP_VERSION) + "\"}");
    }
    const QString calendar = dir.filePath(QStringLiteral("calendars/account/work"));
    QDir().mkpath(calendar);
    writeFile(calendar + QStringLiteral("/displayname"), "업무\n");
    const QDate first = QDate::currentDate().addDays(1 - QDate::currentDate().day());
    for (int i = 0; i < events; ++i) {
        const QByteArray day =
            first.addDays(i % 28).toString(QStringLiteral("yyyyMMdd")).toLatin1();
        const QByteArray hour = QByteArray::number(10 + i % 9);
        writeFile(calendar + QStringLiteral("/event-%1.ics").arg(i),
                  "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\nBEGIN:VEVENT\r\n"
                  "UID:launch-" +
                      QByteArray::number(i) + "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:" + day +
                      'T' + hour + "0000\r\nDTEND:" + day + 'T' + hour + "3000\r\nSUMMARY:회의 " +
                      QByteArray::number(i % 37) + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    }
    environment.insert(QStringLiteral("VELMORAN_CALENDAR_ROOT"),
                       dir.filePath(QStringLiteral("calendars")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The tray's first read of the item: its title.
bool itemAnswers(QDBusConnection& bus, const QString& service) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        service, QStringLiteral("/StatusNotifierItem"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments({QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Title")});
    return bus.call(get, QDBus::Block, waitMilliseconds).type() == QDBusMessage::ReplyMessage;
}

// The X server, the stand-in tray and the home of one benchmark; `error` says what is missing.
struct Desk {
    Desk(int events, bool returning) {
        if (!bus.isConnected()) {
            error = "no session bus: run under dbus-run-session";
            return;
        }
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
            error = "no Xvfb on this machine";
            return;
        }
        // A screen of a laptop's size: on a small one the panel shrinks, and its memory too.
        xvfb = std::make_unique<testsupport::XvfbServer>(QStringLiteral("1920x1080x24"));
        if (!xvfb->isRunning() || !watcher.registerOn(bus)) {
            error = "no X server or no tray on the bus";
            return;
        }
        environment = home(dir, events, returning);
        environment.insert(QStringLiteral("DISPLAY"), xvfb->display());
    }

    // Starts the app and returns once the tray has its item's registration; false when that
    // never came.
    bool start(QProcess& app) {
        app.setProgram(
            qEnvironmentVariable("VELMORAN_BENCH_APP", QStringLiteral(VELMORAN_APP_PATH)));
        app.setProcessEnvironment(environment);
        app.setStandardErrorFile(QProcess::nullDevice());
        const qsizetype before = watcher.items.size();
        app.start();
        return app.waitForStarted(waitMilliseconds) &&
               testsupport::runLoopUntil([&] { return watcher.items.size() > before; },
                                         waitMilliseconds);
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    std::unique_ptr<testsupport::XvfbServer> xvfb;
    testsupport::StubStatusNotifierWatcher watcher;
    QTemporaryDir dir;
    QProcessEnvironment environment;
    const char* error = nullptr;
};

void BM_StartToTray(benchmark::State& state) {
    Desk desk(2000, state.range(0) == 1);
    if (desk.error != nullptr) {
        state.SkipWithError(desk.error);
        return;
    }
    std::vector<double> registered;
    std::vector<double> answered;
    for (auto _ : state) {
        QProcess app;
        QElapsedTimer clock;
        clock.start();
        if (!desk.start(app)) {
            state.SkipWithError("the app never registered its item");
            break;
        }
        registered.push_back(double(clock.nsecsElapsed()) / 1e6);
        const bool answers = itemAnswers(desk.bus, desk.watcher.items.back());
        answered.push_back(double(clock.nsecsElapsed()) / 1e6);
        state.SetIterationTime(answered.back() / 1e3);
        app.terminate();
        app.waitForFinished(waitMilliseconds);
        if (!answers) {
            state.SkipWithError("the item never answered the tray");
            break;
        }
    }
    // Medians: one start slowed by the machine's other work does not move them.
    state.counters["registeredMs"] = median(registered);
    state.counters["medianMs"] = median(answered);
}
BENCHMARK(BM_StartToTray)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// VmRSS of a process in megabytes; 0 when it cannot be read.
double residentMegabytes(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return 0;
}

// The bench's own event loop runs for `milliseconds`, answering the app's calls meanwhile.
void pass(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The launch gives the freed heap back 0.3 s after the tray has the item, or 2 s after the start
// without one: well past both, the app is at rest. An open has settled, its fade and first frames
// over and its freed heap given back, 2 s after.
constexpr int restMilliseconds = 4000;
constexpr int settledMilliseconds = 3000;

// Each iteration starts the app, reads its memory at rest, opens the panel as a click on the
// item does, reads its memory again and ends it.
void BM_ResidentMemory(benchmark::State& state) {
    Desk desk(int(state.range(0)), true);
    if (desk.error != nullptr) {
        state.SkipWithError(desk.error);
        return;
    }
    std::vector<double> rest;
    std::vector<double> open;
    std::vector<double> firstOpen;
    for (auto _ : state) {
        QProcess app;
        if (!desk.start(app)) {
            state.SkipWithError("the app never registered its item");
            break;
        }
        pass(restMilliseconds);
        rest.push_back(residentMegabytes(app.processId()));
        QDBusMessage activate = QDBusMessage::createMethodCall(
            desk.watcher.items.back(), QStringLiteral("/StatusNotifierItem"),
            QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"));
        activate.setArguments({100, 10});
        QElapsedTimer opening;
        opening.start();
        desk.bus.call(activate, QDBus::Block, waitMilliseconds);
        const bool shown = testsupport::runLoopUntil(
            [&] { return desk.xvfb->hasViewableWindowOf(app.processId()); }, waitMilliseconds);
        firstOpen.push_back(double(opening.elapsed()));
        pass(settledMilliseconds);
        open.push_back(residentMegabytes(app.processId()));
        app.terminate();
        app.waitForFinished(waitMilliseconds);
        if (!shown) {
            state.SkipWithError("the panel never showed");
            break;
        }
    }
    state.counters["restMB"] = median(rest);
    state.counters["openMB"] = median(open);
    state.counters["firstOpenMs"] = median(firstOpen);
}
BENCHMARK(BM_ResidentMemory)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmoran

int main(int argc, char** argv) { return runBenchmarksInGuiApplication(argc, argv); }
