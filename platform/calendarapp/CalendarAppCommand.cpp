#include "calendarapp/CalendarAppCommand.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace velmoran::platform {
namespace {

// The program's path: a path as given when it is an executable file, a bare name looked up
// on PATH; empty when there is none.
QString programPath(const QString& program) {
    if (program.isEmpty()) return {};
    if (program.contains(u'/')) {
        const QFileInfo file(program);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

// Sends the day once the service is on the bus: at once when it already is, else when it
// registers, and not at all when it does not within the wait.
void sendWhenRunning(const CalendarAppDateCall& call, const QString& date, QDBusConnection bus,
                     std::chrono::milliseconds wait) {
    const auto send = [call, date, bus] {
        QDBusMessage message =
            QDBusMessage::createMethodCall(call.service, call.path, call.interface, call.method);
        message << date;
        bus.asyncCall(message);
    };
    const QDBusConnectionInterface* names = bus.isConnected() ? bus.interface() : nullptr;
    if (names == nullptr) return;
    // Watched before it is asked for, so that a program registering in between is not missed;
    // the day goes once either way.
    auto* watcher =
        new QDBusServiceWatcher(call.service, bus, QDBusServiceWatcher::WatchForRegistration);
    const auto sendOnce = [watcher, send] {
        if (watcher->property("sent").toBool()) return;
        watcher->setProperty("sent", true);
        send();
        watcher->deleteLater();
    };
    QObject::connect(watcher, &QDBusServiceWatcher::serviceRegistered, watcher, sendOnce);
    if (names->isServiceRegistered(call.service).value()) {
        sendOnce();
        return;
    }
    QTimer::singleShot(wait, watcher, [watcher] { watcher->deleteLater(); });
}

}  // namespace

std::optional<CalendarAppDateCall> calendarAppDateCall(const CalendarAppCommand& command) {
    if (QFileInfo(command.program).fileName() == u"korganizer") {
        return CalendarAppDateCall{
            QStringLiteral("org.kde.korganizer"), QStringLiteral("/Calendar"),
            QStringLiteral("org.kde.Korganizer.Calendar"), QStringLiteral("goDate")};
    }
    return std::nullopt;
}

QString calendarAppDateText(const QDateTime& day) {
    return QLocale::system().toString(day.date(), QLocale::LongFormat);
}

bool isCalendarAppInstalled(const CalendarAppCommand& command) {
    return !programPath(command.program).isEmpty();
}

QStringList calendarAppArguments(const CalendarAppCommand& command, const QDateTime& day) {
    const QString date = day.date().toString(Qt::ISODate);
    const QString noon = day.toString(Qt::ISODate);
    QStringList filled;
    for (QString argument : command.arguments) {
        argument.replace(QLatin1String("{date}"), date);
        argument.replace(QLatin1String("{noon}"), noon);
        filled.append(argument);
    }
    return filled;
}

Result<CalendarAppLaunched, CalendarAppError> launchCalendarApp(
    const CalendarAppCommand& command, const QDateTime& day, const QDBusConnection& bus,
    std::chrono::milliseconds serviceWait) {
    const QString path = programPath(command.program);
    if (path.isEmpty()) return CalendarAppError{CalendarAppError::Kind::notFound, {}, 0};
    QProcess process;
    process.setProgram(path);
    process.setArguments(calendarAppArguments(command, day));
    process.setStandardInputFile(QProcess::nullDevice());
    if (!process.startDetached()) {
        return CalendarAppError{CalendarAppError::Kind::launchFailed, QStringLiteral("QProcess"),
                                static_cast<long>(process.error())};
    }
    if (const std::optional<CalendarAppDateCall> call = calendarAppDateCall(command))
        sendWhenRunning(*call, calendarAppDateText(day), bus, serviceWait);
    return CalendarAppLaunched{};
}

}  // namespace velmoran::platform
