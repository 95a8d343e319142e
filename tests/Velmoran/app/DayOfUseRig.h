// The built program on a desktop of its own, driven as a user would: a virtual X server, the
// session bus of dbus-run-session with a status-notifier watcher and a notification server on
// it, temporary XDG folders and a calendar root. Input goes through xdotool, pictures through
// xwd and ImageMagick, and every wait is for a log line, a file or a bus reply, bounded and
// failing with what it waited for.
#pragma once

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "ProcessGroup.h"
#include "RunLoopUntil.h"
#include "StubNotificationServer.h"
#include "StubStatusNotifierWatcher.h"
#include "XvfbServer.h"

namespace velmoran::testsupport {

// A rectangle the app logs as "{{x, y}, {w, h}}".
struct LoggedFrame {
    int x = 0, y = 0, width = 0, height = 0;
};

class DayOfUseRig {
public:
    // Waits are this long at most: a machine busy with a parallel suite starts Qt slowly.
    static constexpr int waitMilliseconds = 60000;
    static constexpr int settleMilliseconds = 10000;

    DayOfUseRig() : xvfb_(QStringLiteral("1280x800x24")) {}
    ~DayOfUseRig() { stop(); }

    // The display, the bus stubs and the folders; false (with the reason recorded as a
    // failure) when one of them could not be made.
    bool prepare(const QString& screenshotFolder) {
        screenshots_ = screenshotFolder;
        QDir(screenshots_).removeRecursively();
        if (!QDir().mkpath(screenshots_)) return fail("cannot make " + screenshots_);
        if (!xvfb_.isRunning()) return fail(xvfb_.error());
        bus_ = QDBusConnection::sessionBus();
        if (!bus_.isConnected()) return fail(QStringLiteral("no session bus"));
        if (!watcher_.registerOn(bus_)) return fail(QStringLiteral("watcher not registered"));
        if (!notifications_.registerOn(bus_)) return fail(QStringLiteral("no notification name"));
        for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                                   "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString path = home_.filePath(QString::fromLatin1(folder));
            QDir().mkpath(path);
            QFile::setPermissions(
                path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            environment_.insert(QString::fromLatin1(folder), path);
        }
        environment_.insert(QStringLiteral("HOME"), home_.path());
        return true;
    }

    QString folder(const char* variable) const {
        return environment_.value(QString::fromLatin1(variable));
    }
    const QString& display() const { return xvfb_.display(); }
    QProcessEnvironment& environment() { return environment_; }
    const StubStatusNotifierWatcher& watcher() const { return watcher_; }

    // Starts the program with the environment made so far.
    bool start(const QString& program) {
        environment_.insert(QStringLiteral("DISPLAY"), xvfb_.display());
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment_.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        environment_.remove(QStringLiteral("WAYLAND_DISPLAY"));
        placeInOwnGroup(app_);
        placeInOwnGroup(journal_);
        app_.setProgram(program);
        app_.setProcessEnvironment(environment_);
        QObject::connect(&app_, &QProcess::readyReadStandardError,
                         [this] { log_ += QString::fromUtf8(app_.readAllStandardError()); });
        app_.start();
        if (!app_.waitForStarted(10000)) return fail(app_.errorString());
        followJournal();
        return true;
    }
    qint64 pid() const { return app_.processId(); }
    const QString& log() const { return log_; }
    // Where the log stands now: a later wait looks only at what comes after it.
    qsizetype mark() const { return log_.size(); }

    // Waits for the condition; false, with `what` as a failure, when it did not come.
    bool waitFor(const QString& what, const std::function<bool()>& condition,
                 int milliseconds = waitMilliseconds) {
        // Asked once a turn: a condition may take a picture, and a picture may change.
        bool held = false;
        runLoopUntil(
            [&] {
                held = condition();
                return held || app_.state() == QProcess::NotRunning;
            },
            milliseconds);
        return held || fail("waited in vain for " + what + "\n--- the app's last lines:\n" +
                            log_.right(3000));
    }
    // Waits for a log line holding `pattern` after `from`; its captures, or none.
    QRegularExpressionMatch waitForLine(const QString& pattern, qsizetype from) {
        const QRegularExpression expression(pattern);
        QRegularExpressionMatch match;
        waitFor("the line /" + pattern + "/", [&] {
            match = expression.match(log_, from);
            return match.hasMatch();
        });
        return match;
    }
    // Waits for a file to hold `needle`.
    bool waitForFile(const QString& path, const QByteArray& needle) {
        return waitFor(path + " holding " + QString::fromUtf8(needle), [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains(needle);
        });
    }

    // Runs xdotool on the display; false, with its error, when it failed.
    bool xdo(const QStringList& arguments) {
        const QString problem = xdotool(xvfb_.display(), arguments);
        return problem.isEmpty() || fail("xdotool " + arguments.join(u' ') + ": " + problem);
    }

    // The whole screen as PNG bytes, through xwd and ImageMagick; empty when that failed.
    QByteArray grab() {
        QProcess shot;
        shot.start(QStringLiteral("sh"),
                   {QStringLiteral("-c"),
                    QStringLiteral("xwd -root -silent -display \"$0\" | convert xwd:- png:-"),
                    xvfb_.display()});
        if (!shot.waitForFinished(waitMilliseconds) || shot.exitCode() != 0) return {};
        return shot.readAllStandardOutput();
    }
    // Waits for the screen to differ from `before`, then a while for it to hold still: a
    // picture seen since the change comes again (the same twice, or a blinking caret's other
    // half, which would never let two pictures in a row be alike); the picture it shows.
    QByteArray waitForRedraw(const QByteArray& before) {
        QByteArray now;
        waitFor(QStringLiteral("the screen to change"), [&] {
            now = grab();
            return !now.isEmpty() && now != before;
        });
        std::vector<QByteArray> seen{now};
        runLoopUntil(
            [&] {
                now = grab();
                if (std::find(seen.begin(), seen.end(), now) != seen.end()) return true;
                seen.push_back(now);
                return false;
            },
            settleMilliseconds);
        return now;
    }
    // The screen as "<folder>/<name>.png".
    bool screenshot(const QString& name) {
        const QString path = screenshots_ + u'/' + name + QStringLiteral(".png");
        const QByteArray picture = grab();
        QFile file(path);
        if (picture.isEmpty() || !file.open(QIODevice::WriteOnly) ||
            file.write(picture) != picture.size()) {
            return fail("no picture " + path);
        }
        return true;
    }
    QString picturePath(const QString& name) const {
        return screenshots_ + u'/' + name + QStringLiteral(".png");
    }

    // Calls a method of the status item, as the status area does.
    bool callItem(const QString& method, const QVariantList& arguments) {
        if (watcher_.items.isEmpty()) return fail(QStringLiteral("no status item"));
        QDBusMessage call = QDBusMessage::createMethodCall(
            watcher_.items.front(), QStringLiteral("/StatusNotifierItem"),
            QStringLiteral("org.kde.StatusNotifierItem"), method);
        call.setArguments(arguments);
        const QDBusMessage reply = bus_.call(call, QDBus::BlockWithGui, waitMilliseconds);
        return reply.type() != QDBusMessage::ErrorMessage || fail(reply.errorMessage());
    }
    // Whether the status item's name is still owned on the bus.
    bool itemOnBus() const {
        return !watcher_.items.isEmpty() &&
               bus_.interface()->isServiceRegistered(watcher_.items.front()).value();
    }

    // Waits for the program to end; its exit code, or -1 when it crashed or hung.
    int waitForExit() {
        waitFor(QStringLiteral("the app to end"),
                [&] { return app_.state() == QProcess::NotRunning; });
        log_ += QString::fromUtf8(app_.readAllStandardError());
        return app_.exitStatus() == QProcess::NormalExit && app_.state() == QProcess::NotRunning
                   ? app_.exitCode()
                   : -1;
    }

    // VmRSS of the program in kilobytes; 0 when it cannot be read.
    qint64 residentKilobytes() const {
        QFile status(QStringLiteral("/proc/%1/status").arg(app_.processId()));
        if (!status.open(QIODevice::ReadOnly)) return 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:")) {
                return line.mid(6).trimmed().split(' ').front().toLongLong();
            }
        }
        return 0;
    }

    static LoggedFrame frame(const QString& logged) {
        static const QRegularExpression numbers(QStringLiteral("-?\\d+"));
        QList<int> values;
        for (auto it = numbers.globalMatch(logged); it.hasNext();) {
            values.append(it.next().captured().toInt());
        }
        if (values.size() < 4) return {};
        return {values[0], values[1], values[2], values[3]};
    }

    // Lines of the log that are Qt's QML warnings (binding loops included) or crashes.
    QStringList qmlWarnings() const {
        static const QRegularExpression warning(
            QStringLiteral(
                "^.*(\\.qml:\\d+|qrc:|Binding loop|QML |TypeError|ReferenceError|Segmentation).*$"),
            QRegularExpression::MultilineOption);
        QStringList found;
        for (auto it = warning.globalMatch(log_); it.hasNext();) found << it.next().captured();
        return found;
    }

    // Ends the program and whatever it started, and the journal's reader.
    void stop() {
        for (QProcess* process : {&app_, &journal_}) endGroup(*process);
    }

private:
    bool fail(const QString& why) {
        ADD_FAILURE() << why.toStdString();
        return false;
    }
    // Where the machine keeps a journal the app logs there rather than to stderr.
    void followJournal() {
        if (!QFile::exists(QStringLiteral("/run/systemd/journal/socket"))) return;
        QObject::connect(&journal_, &QProcess::readyReadStandardOutput,
                         [this] { log_ += QString::fromUtf8(journal_.readAllStandardOutput()); });
        journal_.start(QStringLiteral("journalctl"),
                       {QStringLiteral("--follow"), QStringLiteral("--output=cat"),
                        QStringLiteral("_PID=%1").arg(app_.processId())});
    }

    XvfbServer xvfb_;
    QDBusConnection bus_{QString()};
    StubStatusNotifierWatcher watcher_;
    StubNotificationServer notifications_;
    QTemporaryDir home_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
    QString screenshots_;
    QProcess app_;
    QProcess journal_;
    QString log_;
};

}  // namespace velmoran::testsupport
