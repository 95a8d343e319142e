// The desktop's calendar program, shown a day: a configured command, run as an argument list
// without a shell, so nothing in a date or a setting can change what is run.
//
//     CalendarAppCommand command{"gnome-calendar", {"--date", "{date}"}};
//     launchCalendarApp(command, noon);   // gnome-calendar --date 2026-03-05
//
// Placeholders, replaced inside each argument: "{date}" the civil date (yyyy-MM-dd) of the
// instant in its own zone, "{noon}" the instant in ISO 8601 with its UTC offset.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "result/Result.h"

namespace velmoran::platform {

struct CalendarAppCommand {
    QString program;  // a name looked up on PATH, or a path
    QStringList arguments;

    friend bool operator==(const CalendarAppCommand&, const CalendarAppCommand&) = default;
};

// The command's arguments with the placeholders filled in for `day`.
QStringList calendarAppArguments(const CalendarAppCommand& command, const QDateTime& day);

struct CalendarAppLaunched {
    friend bool operator==(const CalendarAppLaunched&, const CalendarAppLaunched&) = default;
};

struct CalendarAppError {
    enum class Kind {
        notFound,      // no such program on PATH, or not executable
        launchFailed,  // the program was found and could not be started
    };
    Kind kind = Kind::notFound;
    QString domain;  // "QProcess" for a failed start
    long code = 0;   // the process error's number

    friend bool operator==(const CalendarAppError&, const CalendarAppError&) = default;
};

// Whether the command's program exists: an executable file at a path, or a name on PATH.
bool isCalendarAppInstalled(const CalendarAppCommand& command);

// Starts the program, detached, with the filled-in arguments; it runs on after the app.
// Nothing is started when the program is not found.
Result<CalendarAppLaunched, CalendarAppError> launchCalendarApp(const CalendarAppCommand& command,
                                                                const QDateTime& day);

}  // namespace velmoran::platform
