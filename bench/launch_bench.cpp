// From the app's start to its item in the tray: the program started as a session starts it, on
// an X server of its own, over a calendar folder of 2,000 events in the month, and timed until
// the tray has the item's registration ("registeredMs", median) and until the item answers the
// tray's first read of its properties, which the tray needs before it draws the item ("medianMs";
// target: at most 300 ms on a busy machine). Arg 0 is a first run, which opens the welcome window
// as well; arg 1 the start of a session of someone who has seen it and this version's notes.
//
// The app's resident memory over 10,000 events in the month, started as someone who has seen
// the welcome starts it: at rest ("restMB", median; target: at most 50 MB), its item in the tray
// and the month read, once the launch has settled (the panel made ready, what it freed given
// back); and with the panel open, drawn and settled ("openMB", median; target: at most 80 MB).
// The tray's call to the item until the X server shows the panel's first drawn frame is the
// first open ("firstOpenMs", median; target: at most 150 ms); "mappedMs" is the call until the
// server maps the window.
//
// The same app after use, with the panel closed: after ten opens and closes, each drawn, once
// the close has settled ("closedSoonMB": the panel still holds its view) and once it has stayed
// closed past the time it keeps its view ("closedAfterOpensMB", median; target: at most 60 MB);
// between the two, a quick reopen ("quickReopenMs", the call until its frame). Then opened again
// ("reopenMs": the view made anew after the drop) and moved month by month for state.range(0)
// seconds as a user browses with the keyboard ("openAfterNavigationMB", target: at most 80 MB)
// and closed a while ("closedAfterNavigationMB", target: at most 60 MB).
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
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "GuiBenchmarkMain.h"
#include "Median.h"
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

// The threads of a process; 0 when it cannot be read.
int threadsOf(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("Threads:")) return line.mid(8).trimmed().toInt();
    }
    return 0;
}

// Watches the bench's X server for a process's window and its first drawn frame. The root is
// painted a colour no view of the app uses; a window is drawn once its centre shows anything
// else, since the app's windows have no background of their own for the server to paint.
class FrameProbe {
public:
    explicit FrameProbe(const QString& display) {
        const QByteArray name = display.toLatin1();
        c_ = xcb_connect(name.constData(), nullptr);
        if (xcb_connection_has_error(c_) != 0) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        xcb_change_window_attributes(c_, root_, XCB_CW_BACK_PIXEL, &marker);
        xcb_clear_area(c_, 0, root_, 0, 0, 0, 0);
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, 11, "_NET_WM_PID"), nullptr);
        if (atom != nullptr) pidAtom_ = atom->atom;
        std::free(atom);
    }
    ~FrameProbe() { xcb_disconnect(c_); }
    FrameProbe(const FrameProbe&) = delete;
    FrameProbe& operator=(const FrameProbe&) = delete;

    enum class Sight { none, mapped, drawn };

    // How far the process's top-level window has come.
    Sight sight(qint64 pid) {
        const xcb_window_t window = viewableWindowOf(pid);
        if (window == 0) return Sight::none;
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr);
        if (geometry == nullptr) return Sight::none;
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            c_,
            xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, qint16(geometry->width / 2),
                          qint16(geometry->height / 2), 1, 1, ~0U),
            nullptr);
        std::free(geometry);
        if (image == nullptr) return Sight::mapped;
        quint32 pixel = 0;
        std::memcpy(
            &pixel, xcb_get_image_data(image),
            std::min<std::size_t>(sizeof pixel, std::size_t(xcb_get_image_data_length(image))));
        std::free(image);
        return (pixel & 0xffffffU) == marker ? Sight::mapped : Sight::drawn;
    }

    // Milliseconds from `since` until the process's window reaches `wanted`; -1 when it never did
    // within the wait. The bench's event loop runs meanwhile.
    double waitFor(qint64 pid, Sight wanted, const QElapsedTimer& since,
                   double* mappedMs = nullptr) {
        while (since.elapsed() < waitMilliseconds) {
            const Sight now = sight(pid);
            if (mappedMs != nullptr && *mappedMs < 0 && now != Sight::none)
                *mappedMs = double(since.nsecsElapsed()) / 1e6;
            if (now == wanted) return double(since.nsecsElapsed()) / 1e6;
            QCoreApplication::processEvents();
            QThread::usleep(500);
        }
        return -1;
    }

    static constexpr quint32 marker = 0xff00ffU;

private:
    xcb_window_t viewableWindowOf(qint64 pid) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr);
        if (tree == nullptr) return 0;
        xcb_window_t found = 0;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && found == 0; ++i) {
            if (testsupport::XvfbServer::isViewableWindowOf(c_, children[i], pidAtom_, pid)) {
                found = children[i];
            }
        }
        std::free(tree);
        return found;
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = 0;
};

// The launch gives the freed heap back 0.3 s after the tray has the item, or 2 s after the start
// without one: well past both, the app is at rest. An open has settled, its fade and first frames
// over and its freed heap given back, 2 s after; a close alike.
constexpr int restMilliseconds = 4000;
constexpr int settledMilliseconds = 3000;

// The tray's call to the item, as a click on it makes: it opens the panel when closed and
// closes it when open. Sent without waiting for the answer, so that the clock runs from the call.
void clickItem(Desk& desk) {
    QDBusMessage activate = QDBusMessage::createMethodCall(
        desk.watcher.items.back(), QStringLiteral("/StatusNotifierItem"),
        QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"));
    activate.setArguments({100, 10});
    desk.bus.send(activate);
}

// A click on the item, and the milliseconds until the panel's frame is on screen (-1: never).
double openPanel(Desk& desk, FrameProbe& probe, qint64 pid, double* mappedMs = nullptr) {
    QElapsedTimer opening;
    opening.start();
    clickItem(desk);
    return probe.waitFor(pid, FrameProbe::Sight::drawn, opening, mappedMs);
}

// A click on the item while the panel shows; false when the panel stayed.
bool closePanel(Desk& desk, FrameProbe& probe, qint64 pid) {
    clickItem(desk);
    return testsupport::runLoopUntil([&] { return probe.sight(pid) == FrameProbe::Sight::none; },
                                     waitMilliseconds);
}

// Ends the app for sure: a bounded wait after the request, then a kill.
void end(QProcess& app) {
    app.terminate();
    if (!app.waitForFinished(waitMilliseconds)) {
        app.kill();
        app.waitForFinished(waitMilliseconds);
    }
}

// Each iteration starts the app, reads its memory at rest, opens the panel as a click on the
// item does, reads its memory again and ends it.
void BM_ResidentMemory(benchmark::State& state) {
    Desk desk(int(state.range(0)), true);
    if (desk.error != nullptr) {
        state.SkipWithError(desk.error);
        return;
    }
    FrameProbe probe(desk.xvfb->display());
    std::vector<double> rest;
    std::vector<double> open;
    std::vector<double> firstOpen;
    std::vector<double> mapped;
    for (auto _ : state) {
        QProcess app;
        if (!desk.start(app)) {
            state.SkipWithError("the app never registered its item");
            break;
        }
        pass(restMilliseconds);
        rest.push_back(residentMegabytes(app.processId()));
        double mappedMs = -1;
        firstOpen.push_back(openPanel(desk, probe, app.processId(), &mappedMs));
        mapped.push_back(mappedMs);
        pass(settledMilliseconds);
        open.push_back(residentMegabytes(app.processId()));
        end(app);
        if (firstOpen.back() < 0) {
            state.SkipWithError("the panel never drew its first frame");
            break;
        }
    }
    state.counters["restMB"] = median(rest);
    state.counters["openMB"] = median(open);
    state.counters["firstOpenMs"] = median(firstOpen);
    state.counters["mappedMs"] = median(mapped);
}
BENCHMARK(BM_ResidentMemory)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);

// The keyboard's month keys, a month on or back as the panel's shortcuts have them.
void browse(testsupport::XTestKeyboard& keyboard, int seconds) {
    constexpr quint32 control = 0xffe3;  // Control_L
    constexpr quint32 next = 0x5d;       // bracketright
    constexpr quint32 previous = 0x5b;   // bracketleft
    constexpr int keyMilliseconds = 250;
    // Six months on, twelve back, six on: the browse ends where it began, on the month of events.
    for (int step = 0; step < seconds * 1000 / keyMilliseconds; ++step) {
        const int phase = step % 24;
        keyboard.chord({control, phase < 6 || phase >= 18 ? next : previous});
        pass(keyMilliseconds);
    }
}

struct AfterUse {
    std::vector<double> closedSoon;
    std::vector<double> quickReopen;
    std::vector<double> closedAfterOpens;
    std::vector<double> reopen;
    std::vector<double> openAfterNavigation;
    std::vector<double> closedAfterNavigation;
    std::vector<double> threads;
};

// A closed panel keeps its view for 20 s (PanelController::viewKeptWhileClosed), then gives it
// back: a reading past that and the settling after it.
constexpr int closedWhileMilliseconds = 20000 + settledMilliseconds;

// Ten opens and closes, a quick reopen, then a browse of `seconds` and a close; false when a step
// never came.
bool use(Desk& desk, FrameProbe& probe, qint64 pid, int seconds, AfterUse& figures) {
    testsupport::XTestKeyboard keyboard(desk.xvfb->display());
    for (int round = 0; round < 10; ++round) {
        if (openPanel(desk, probe, pid) < 0) return false;
        pass(500);
        if (!closePanel(desk, probe, pid)) return false;
        pass(300);
    }
    pass(settledMilliseconds);
    figures.closedSoon.push_back(residentMegabytes(pid));
    figures.quickReopen.push_back(openPanel(desk, probe, pid));
    pass(500);
    if (figures.quickReopen.back() < 0 || !closePanel(desk, probe, pid)) return false;
    pass(closedWhileMilliseconds);
    figures.closedAfterOpens.push_back(residentMegabytes(pid));
    if (!keyboard.isConnected()) return false;
    figures.reopen.push_back(openPanel(desk, probe, pid));
    if (figures.reopen.back() < 0) return false;
    pass(500);
    browse(keyboard, seconds);
    pass(settledMilliseconds);
    figures.openAfterNavigation.push_back(residentMegabytes(pid));
    if (!closePanel(desk, probe, pid)) return false;
    pass(closedWhileMilliseconds);
    figures.closedAfterNavigation.push_back(residentMegabytes(pid));
    figures.threads.push_back(threadsOf(pid));
    return true;
}

void BM_MemoryAfterUse(benchmark::State& state) {
    Desk desk(10000, true);
    if (desk.error != nullptr) {
        state.SkipWithError(desk.error);
        return;
    }
    FrameProbe probe(desk.xvfb->display());
    AfterUse figures;
    for (auto _ : state) {
        QProcess app;
        if (!desk.start(app)) {
            state.SkipWithError("the app never registered its item");
            break;
        }
        pass(restMilliseconds);
        const bool used = use(desk, probe, app.processId(), int(state.range(0)), figures);
        end(app);
        if (!used) {
            state.SkipWithError("the panel never drew or never closed");
            break;
        }
    }
    state.counters["closedSoonMB"] = median(figures.closedSoon);
    state.counters["quickReopenMs"] = median(figures.quickReopen);
    state.counters["closedAfterOpensMB"] = median(figures.closedAfterOpens);
    state.counters["reopenMs"] = median(figures.reopen);
    state.counters["openAfterNavigationMB"] = median(figures.openAfterNavigation);
    state.counters["closedAfterNavigationMB"] = median(figures.closedAfterNavigation);
    state.counters["threadsClosed"] = median(figures.threads);
}
BENCHMARK(BM_MemoryAfterUse)->Arg(30)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmoran

int main(int argc, char** argv) { return runBenchmarksInGuiApplication(argc, argv); }
