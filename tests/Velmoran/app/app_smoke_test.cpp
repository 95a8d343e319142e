// The built program end to end: on the session bus of dbus-run-session and a virtual X
// server, with empty XDG folders and one calendar, its status item registers with a watcher
// and shows the meeting going on, an Activate opens the panel, and SIGTERM ends it cleanly.
// Prints the time to registration and the memory held. A second start opens the first's
// panel and ends; without a Hangul font the log says so. A screen reader reads the panel on
// the accessibility bus without a fault.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "ProcessGroup.h"
#include "RunLoopUntil.h"
#include "SpinUntil.h"
#include "StubStatusNotifierWatcher.h"
#include "XvfbServer.h"

namespace velmoran {
namespace {

// VmRSS of a process in kilobytes; 0 when it cannot be read.
qint64 residentKilobytes(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLongLong();
    }
    return 0;
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// A meeting from ten minutes ago to twenty minutes ahead, by the real clock the app reads,
// kept inside today: one that ran over midnight would be drawn in two days, one of them
// scrolled out of the week's view.
QByteArray meetingNow() {
    const QDateTime local = QDateTime::currentDateTime();
    const QDateTime now = local.toUTC();
    const QDateTime dayStart = local.date().startOfDay().toUTC();
    const QDateTime dayEnd = local.date().endOfDay().toUTC();
    const auto stamp = [](const QDateTime& t) {
        return t.toString("yyyyMMdd'T'HHmmss'Z'").toLatin1();
    };
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//velmoran//smoke//EN\r\n"
           "BEGIN:VEVENT\r\nUID:smoke-meeting\r\nDTSTAMP:" +
           stamp(now) + "\r\nDTSTART:" + stamp(std::max(now.addSecs(-600), dayStart)) +
           "\r\nDTEND:" + stamp(std::min(now.addSecs(1200), dayEnd)) +
           "\r\nSUMMARY:스프린트 리뷰\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// The text beside the item's icon, as a status area reads it.
QString itemLabel(QDBusConnection& bus, const QString& service) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        service, QStringLiteral("/StatusNotifierItem"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments(
        {QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("XAyatanaLabel")});
    const QDBusMessage reply = bus.call(get, QDBus::Block, 5000);
    if (reply.arguments().isEmpty()) return {};
    return reply.arguments().front().value<QDBusVariant>().variant().toString();
}

// The program on a virtual X server and the session bus with a status-notifier watcher, with
// empty XDG folders, started and ended by each test.
class AppSmoke : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
            GTEST_SKIP() << "no Xvfb on this machine";
        }
        if (!bus.isConnected()) GTEST_SKIP() << "no session bus: run under dbus-run-session";
        xvfb = std::make_unique<testsupport::XvfbServer>();
        ASSERT_TRUE(xvfb->isRunning()) << xvfb->error().toStdString();
        ASSERT_TRUE(watcher.registerOn(bus));
        environment = QProcessEnvironment::systemEnvironment();
        for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                                   "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString path = home.filePath(QString::fromLatin1(folder));
            QDir().mkpath(path);
            environment.insert(QString::fromLatin1(folder), path);
        }
        environment.insert(QStringLiteral("DISPLAY"), xvfb->display());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        environment.insert(QStringLiteral("VELMORAN_CALENDAR_ROOT"),
                           home.filePath(QStringLiteral("calendars")));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // The guide counts as seen: a first run would open it before any click.
        writeFile(environment.value(QStringLiteral("XDG_CONFIG_HOME")) +
                      QStringLiteral("/org.velmoran.Velmoran.json"),
                  R"({"VelmoranOnboardingSeen": true})");
    }

    // Starts the program, its stderr gathered into `errors`.
    void start(QProcess& app, QByteArray& errors) {
        testsupport::placeInOwnGroup(app);
        app.setProgram(QStringLiteral(VELMORAN_APP_PATH));
        app.setProcessEnvironment(environment);
        QObject::connect(&app, &QProcess::readyReadStandardError,
                         [&] { errors += app.readAllStandardError(); });
        app.start();
        ASSERT_TRUE(app.waitForStarted(5000)) << app.errorString().toStdString();
    }

    // SIGTERM, then a clean exit.
    static void end(QProcess& app, QByteArray& errors) {
        app.terminate();
        ASSERT_TRUE(app.waitForFinished(10000));
        errors += app.readAllStandardError();
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        EXPECT_EQ(app.exitCode(), 0) << errors.toStdString();
    }

    bool hasWindow(const QProcess& app) const { return xvfb->hasViewableWindowOf(app.processId()); }

    // The log reaches stderr where the machine keeps no journal.
    static bool logsToStderr() {
        return !QFile::exists(QStringLiteral("/run/systemd/journal/socket"));
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    std::unique_ptr<testsupport::XvfbServer> xvfb;
    testsupport::StubStatusNotifierWatcher watcher;
    QTemporaryDir home;
    QProcessEnvironment environment;
};

TEST_F(AppSmoke, StatusItemRegistersActivateOpensThePanelAndSigtermEndsIt) {
    // One calendar with a meeting going on now, and the status text switched on.
    const QString calendar = home.filePath(QStringLiteral("calendars/account/work"));
    QDir().mkpath(calendar);
    writeFile(calendar + QStringLiteral("/displayname"), "업무\n");
    writeFile(calendar + QStringLiteral("/meeting.ics"), meetingNow());
    writeFile(environment.value(QStringLiteral("XDG_CONFIG_HOME")) +
                  QStringLiteral("/org.velmoran.Velmoran.json"),
              R"({"VelmoranShowCurrentEvent": true, "VelmoranShowCurrentTitle": true,
                  "VelmoranOnboardingSeen": true})");

    QProcess app;
    QByteArray errors;
    QElapsedTimer clock;
    clock.start();
    start(app, errors);

    testsupport::spinUntil([&] { return !watcher.items.isEmpty(); });
    const qint64 registeredAfter = clock.elapsed();
    ASSERT_EQ(watcher.items.size(), 1) << errors.toStdString();

    // The status item shows the meeting going on now.
    testsupport::spinUntil([&] {
        return itemLabel(bus, watcher.items.front()).startsWith(QStringLiteral("스프린트 리뷰"));
    });

    EXPECT_FALSE(hasWindow(app)) << "no window before a click";

    QDBusMessage activate = QDBusMessage::createMethodCall(
        watcher.items.front(), QStringLiteral("/StatusNotifierItem"),
        QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"));
    activate.setArguments({100, 10});
    const QDBusMessage reply = bus.call(activate, QDBus::Block, 5000);
    EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
    testsupport::spinUntil([&] { return hasWindow(app); });
    if (logsToStderr()) {
        testsupport::spinUntil([&] { return errors.contains("open frame="); });
        EXPECT_FALSE(errors.contains("icon=none")) << "a click on the top bar anchors the panel";
    }
    const qint64 rss = residentKilobytes(app.processId());

    end(app, errors);

    std::printf("time to registration: %lld ms\nresident memory after opening the panel: %.1f MB\n",
                static_cast<long long>(registeredAfter), static_cast<double>(rss) / 1024.0);
}

// A second start over the same session opens the running copy's panel and ends with 0,
// leaving one item in the tray.
TEST_F(AppSmoke, ASecondStartOpensTheFirstsPanelAndEnds) {
    QProcess first;
    QByteArray firstErrors;
    start(first, firstErrors);
    testsupport::spinUntil([&] { return !watcher.items.isEmpty(); });
    ASSERT_EQ(watcher.items.size(), 1) << firstErrors.toStdString();
    EXPECT_FALSE(hasWindow(first));

    QProcess second;
    QByteArray secondErrors;
    start(second, secondErrors);
    ASSERT_TRUE(second.waitForFinished(15000)) << "the second start runs on";
    secondErrors += second.readAllStandardError();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << secondErrors.toStdString();

    testsupport::spinUntil([&] { return hasWindow(first); });
    EXPECT_EQ(watcher.items.size(), 1) << "one item in the tray";
    EXPECT_EQ(first.state(), QProcess::Running);
    end(first, firstErrors);
}

// Without a font that covers Hangul every Korean text is a box: the log says so at start.
TEST_F(AppSmoke, ALogLineSaysWhenNoFontCoversHangul) {
    if (!logsToStderr()) GTEST_SKIP() << "the log goes to the journal on this machine";
    const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu");
    if (!QFileInfo::exists(dejavu)) GTEST_SKIP() << "no DejaVu fonts to stand in";
    // A fontconfig of Latin fonts alone.
    const QString config = home.filePath(QStringLiteral("fonts.conf"));
    writeFile(config,
              "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
              "<fontconfig><dir>" +
                  dejavu.toUtf8() + "</dir><cachedir>" +
                  home.filePath(QStringLiteral("fontcache")).toUtf8() +
                  "</cachedir></fontconfig>\n");
    const QString line = QStringLiteral("no installed font covers Hangul");
    for (const bool withHangul : {false, true}) {
        SCOPED_TRACE(withHangul ? "the machine's fonts" : "Latin fonts alone");
        if (withHangul) {
            environment.remove(QStringLiteral("FONTCONFIG_FILE"));
        } else {
            environment.insert(QStringLiteral("FONTCONFIG_FILE"), config);
        }
        QProcess app;
        QByteArray errors;
        start(app, errors);
        testsupport::spinUntil([&] { return !watcher.items.isEmpty(); });
        EXPECT_EQ(errors.contains(line.toUtf8()), !withHangul) << errors.toStdString();
        end(app, errors);
        watcher.items.clear();
    }
}

// Ends a helper process and what it started when the test does, however it ends: SIGTERM to
// its group, then SIGKILL.
struct EndsWithTest {
    QProcess& process;
    ~EndsWithTest() { testsupport::endGroup(process); }
};

// The panel as a screen reader reads it, on the accessibility bus through the AT-SPI client
// library, as it opens (the month), as Tab and → move the keyboard into the month's days, and
// after a press of the week's button: every control that takes the keyboard has a name, nothing
// hidden is in the tree, no time reads seconds, the meeting is read, the window is named, and
// the day the ring stands on is the focused node the reader follows. CTest runs it on its own with
// the bus launcher's path in VELMORAN_ATSPI_BUS_LAUNCHER.
TEST_F(AppSmoke, ThePanelReadsWellThroughAtSpi) {
    const QString launcher = qEnvironmentVariable("VELMORAN_ATSPI_BUS_LAUNCHER");
    if (launcher.isEmpty()) GTEST_SKIP() << "no VELMORAN_ATSPI_BUS_LAUNCHER: CTest runs this one";
    // Room for the whole panel: a node outside the screen does not count as showing.
    xvfb = std::make_unique<testsupport::XvfbServer>(QStringLiteral("1280x800x24"));
    ASSERT_TRUE(xvfb->isRunning()) << xvfb->error().toStdString();
    environment.insert(QStringLiteral("DISPLAY"), xvfb->display());

    QProcess a11yBus;
    a11yBus.setProcessEnvironment(environment);
    a11yBus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    testsupport::placeInOwnGroup(a11yBus);
    a11yBus.start(launcher, {QStringLiteral("--launch-immediately")});
    const EndsWithTest endBus{a11yBus};
    ASSERT_TRUE(a11yBus.waitForStarted(5000)) << a11yBus.errorString().toStdString();
    ASSERT_TRUE(testsupport::runLoopUntil(
        [&] { return bus.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")); },
        10000))
        << "no accessibility bus from " << launcher.toStdString();

    const QString calendar = home.filePath(QStringLiteral("calendars/account/work"));
    QDir().mkpath(calendar);
    writeFile(calendar + QStringLiteral("/displayname"), "업무\n");
    writeFile(calendar + QStringLiteral("/meeting.ics"), meetingNow());
    // Qt shows its tree on the bus without waiting for a screen reader to ask.
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));

    QProcess app;
    QByteArray errors;
    start(app, errors);
    testsupport::spinUntil([&] { return !watcher.items.isEmpty(); });
    QProcess second;
    QByteArray secondErrors;
    start(second, secondErrors);
    ASSERT_TRUE(
        testsupport::runLoopUntil([&] { return second.state() == QProcess::NotRunning; }, 10000))
        << "the second start runs on";
    ASSERT_EQ(second.exitCode(), 0) << secondErrors.toStdString();

    // The reader waits for the window and for its content to settle, and on a busy machine each
    // walk of the tree takes seconds; its own time is shorter than the wait here, so that it
    // reports what it saw.
    QProcess reader;
    testsupport::placeInOwnGroup(reader);
    reader.setProcessEnvironment(environment);
    reader.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(VELMORAN_ATSPI_TREE), QStringLiteral("Velmoran"),
         QStringLiteral("Velmoran 캘린더"), QStringLiteral("90"), QStringLiteral("key:Tab"),
         QStringLiteral("key:Right"), QStringLiteral("주간 보기")});
    const EndsWithTest endReader{reader};
    ASSERT_TRUE(
        testsupport::runLoopUntil([&] { return reader.state() == QProcess::NotRunning; }, 120000))
        << "the reader runs on: " << reader.readAllStandardError().toStdString();
    const QString readerErrors = QString::fromUtf8(reader.readAllStandardError());
    ASSERT_EQ(reader.exitCode(), 0) << readerErrors.toStdString() << errors.toStdString();

    static const QRegularExpression seconds(QStringLiteral("\\d:\\d\\d:\\d\\d"));
    QMap<QString, QList<QJsonObject>> readings;  // by the button pressed before
    for (const QByteArray& line : reader.readAllStandardOutput().split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        const QJsonObject node = QJsonDocument::fromJson(line).object();
        readings[node.value(QStringLiteral("step")).toString()].append(node);
    }
    ASSERT_EQ(readings.keys(),
              (QStringList{QString(), QStringLiteral("key:Right"), QStringLiteral("key:Tab"),
                           QStringLiteral("주간 보기")}));
    // The focused day's name, once a key brought the ring there; empty when no day is focused.
    const auto focusedDay = [&](const char* step) {
        for (const QJsonObject& node : readings.value(QString::fromLatin1(step))) {
            if (node.value(QStringLiteral("focused")).toBool() &&
                node.value(QStringLiteral("role")).toString() == u"table cell")
                return node.value(QStringLiteral("name")).toString();
        }
        return QString();
    };
    static const QRegularExpression day(QStringLiteral("^\\d+월 \\d+일 "));
    EXPECT_TRUE(focusedDay("").isEmpty()) << "a day is focused before the keys came";
    const QString ringed = focusedDay("key:Tab");
    const QString moved = focusedDay("key:Right");
    EXPECT_TRUE(day.match(ringed).hasMatch()) << "Tab: " << ringed.toStdString();
    EXPECT_TRUE(day.match(moved).hasMatch()) << "→: " << moved.toStdString();
    EXPECT_NE(ringed.section(u' ', 0, 1), moved.section(u' ', 0, 1)) << "the focus stayed";
    for (auto reading = readings.cbegin(); reading != readings.cend(); ++reading) {
        SCOPED_TRACE(reading.key().isEmpty() ? "as it opens" : "after pressing the week");
        const QList<QJsonObject>& nodes = reading.value();
        ASSERT_GT(nodes.size(), 20);
        EXPECT_EQ(nodes.front().value(QStringLiteral("name")).toString(),
                  QStringLiteral("Velmoran 캘린더"));
        bool meetingRead = false;
        for (const QJsonObject& node : nodes) {
            const std::string path = node.value(QStringLiteral("path")).toString().toStdString();
            const QString name = node.value(QStringLiteral("name")).toString();
            EXPECT_FALSE(node.value(QStringLiteral("focusable")).toBool() &&
                         name.trimmed().isEmpty())
                << "unnamed: " << path;
            EXPECT_TRUE(node.value(QStringLiteral("visible")).toBool() &&
                        node.value(QStringLiteral("showing")).toBool())
                << "hidden: " << path;
            for (const char* key : {"name", "description", "text", "value"}) {
                const QString said = node.value(QString::fromLatin1(key)).toString();
                EXPECT_FALSE(seconds.match(said).hasMatch())
                    << "seconds in the " << key << ": " << said.toStdString();
            }
            meetingRead = meetingRead || name.contains(QStringLiteral("스프린트 리뷰"));
        }
        EXPECT_TRUE(meetingRead) << "the meeting is not in the tree";
    }
    end(app, errors);
}

}  // namespace
}  // namespace velmoran
