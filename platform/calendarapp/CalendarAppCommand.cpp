#include "calendarapp/CalendarAppCommand.h"

#include <locale.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <array>
#include <cctype>
#include <clocale>
#include <ctime>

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

// The name of the time locale a program started with `environment` sets up, as setlocale
// reads it.
QByteArray timeLocaleName(const QProcessEnvironment& environment) {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const QString value = environment.value(QLatin1String(variable));
        if (!value.isEmpty()) return value.toLocal8Bit();
    }
    return QByteArrayLiteral("C");
}

// Where day, month and year come in `written`, a date of day 4, month 7 and year 1976 in some
// format: the field of each run of digits ('d', 'm', 'y'); empty when they are not told apart.
QByteArray fieldOrder(const QByteArray& written) {
    QByteArray order;
    for (qsizetype i = 0; i < written.size();) {
        if (!std::isdigit(static_cast<unsigned char>(written[i]))) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < written.size() && std::isdigit(static_cast<unsigned char>(written[end])))
            ++end;
        const int value = written.mid(i, end - i).toInt();
        order += value == 4 ? 'd' : value == 7 ? 'm' : (value == 76 || value == 1976) ? 'y' : '?';
        i = end;
    }
    const bool whole =
        order.size() == 3 && order.contains('d') && order.contains('m') && order.contains('y');
    return whole ? order : QByteArray();
}

// The order of the fields in the time locale's date format; year, month, day when it does not
// tell (no such locale, or digits other than ASCII ones).
QByteArray localeFieldOrder(const QProcessEnvironment& environment) {
    locale_t locale = newlocale(LC_TIME_MASK, timeLocaleName(environment).constData(), nullptr);
    if (locale == nullptr) locale = newlocale(LC_TIME_MASK, "C", nullptr);
    if (locale == nullptr) return QByteArrayLiteral("ymd");
    std::tm probe{};
    probe.tm_year = 1976 - 1900;
    probe.tm_mon = 6;
    probe.tm_mday = 4;
    std::array<char, 128> written{};
    const size_t length = strftime_l(written.data(), written.size(), "%x", &probe, locale);
    freelocale(locale);
    const QByteArray order = fieldOrder(QByteArray(written.data(), qsizetype(length)));
    return order.isEmpty() ? QByteArrayLiteral("ymd") : order;
}

}  // namespace

QString localeOrderedDate(const QDate& date, const QProcessEnvironment& environment) {
    QStringList fields;
    for (const char field : localeFieldOrder(environment)) {
        if (field == 'y') fields << QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
        if (field == 'm') fields << QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
        if (field == 'd') fields << QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
    }
    return fields.join(u'/');
}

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

QStringList calendarAppArguments(const CalendarAppCommand& command, const QDateTime& day,
                                 const QProcessEnvironment& environment) {
    const QString date = day.date().toString(Qt::ISODate);
    const QString noon = day.toString(Qt::ISODate);
    const bool wantsLocaleDate = command.arguments.join(QString()).contains(u"{localeDate}");
    const QString localeDate =
        wantsLocaleDate ? localeOrderedDate(day.date(), environment) : QString();
    QStringList filled;
    for (QString argument : command.arguments) {
        argument.replace(QLatin1String("{date}"), date);
        argument.replace(QLatin1String("{localeDate}"), localeDate);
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
