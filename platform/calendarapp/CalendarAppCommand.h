// The desktop's calendar program, shown a day: a configured command, run as an argument list
// without a shell, so nothing in a date or a setting can change what is run.
//
//     CalendarAppCommand command{"my-calendar", {"--day", "{date}"}};
//     launchCalendarApp(command, noon);   // my-calendar --day 2026-03-05
//
// Placeholders, replaced inside each argument: "{date}" the civil date (yyyy-MM-dd) of the
// instant in its own zone, "{localeDate}" that date in the order the program's locale writes
// dates, "{noon}" the instant in ISO 8601 with its UTC offset.
//
//     {"gnome-calendar", {"--date", "{localeDate}"}}   // LANG=C: --date 03/05/2026
//                                                      // LANG=ko_KR.UTF-8: --date 2026/03/05
//
// A program that takes its day over D-Bus instead is told it once its service is on the
// session bus: a method that takes the date as text, in the long format of the system's
// locale, which is how such a program reads it back.
#pragma once

#include <QDBusConnection>
#include <QDateTime>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

#include "result/Result.h"

namespace velmoran::platform {

// A method of a running calendar program that shows a day, given as text.
struct CalendarAppDateCall {
    QString service;
    QString path;
    QString interface;
    QString method;

    friend bool operator==(const CalendarAppDateCall&, const CalendarAppDateCall&) = default;
};

struct CalendarAppCommand {
    QString program;  // a name looked up on PATH, or a path
    QStringList arguments;

    friend bool operator==(const CalendarAppCommand&, const CalendarAppCommand&) = default;
};

// The command's arguments with the placeholders filled in for `day`, for a program that runs
// with `environment`.
QStringList calendarAppArguments(
    const CalendarAppCommand& command, const QDateTime& day,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// `date` with a four-digit year, the month and the day in two digits each, between slashes, in
// the order of the date format (%x) of the time locale `environment` chooses (LC_ALL, else
// LC_TIME, else LANG; C when that locale is not installed): what a program that reads a date
// by its locale's format takes, whatever that format's separators and year digits.
QString localeOrderedDate(const QDate& date, const QProcessEnvironment& environment);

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

// The D-Bus method that shows a day in the command's program, for programs known to take one
// that way (KOrganizer's goDate); none for the others.
std::optional<CalendarAppDateCall> calendarAppDateCall(const CalendarAppCommand& command);

// The text a date call hands over for `day`.
QString calendarAppDateText(const QDateTime& day);

// Starts the program, detached, with the filled-in arguments; it runs on after the app. With
// a date call, the day goes to its service on `bus` as soon as that is there, for at most
// `serviceWait`. Nothing is started when the program is not found.
Result<CalendarAppLaunched, CalendarAppError> launchCalendarApp(
    const CalendarAppCommand& command, const QDateTime& day,
    const QDBusConnection& bus = QDBusConnection::sessionBus(),
    std::chrono::milliseconds serviceWait = std::chrono::seconds(30));

}  // namespace velmoran::platform
