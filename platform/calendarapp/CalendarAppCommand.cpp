#include "calendarapp/CalendarAppCommand.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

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

}  // namespace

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

Result<CalendarAppLaunched, CalendarAppError> launchCalendarApp(const CalendarAppCommand& command,
                                                                const QDateTime& day) {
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
    return CalendarAppLaunched{};
}

}  // namespace velmoran::platform
