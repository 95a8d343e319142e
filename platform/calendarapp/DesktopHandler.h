// The desktop's default program for a MIME type, found the way freedesktop.org's MIME
// applications lookup works: the first installed entry named under [Default Applications] in the
// mimeapps.list files ($XDG_CONFIG_HOME, $XDG_CONFIG_DIRS, then the applications folders of
// $XDG_DATA_HOME and $XDG_DATA_DIRS; a desktop's own "<desktop>-mimeapps.list" before the
// plain one), and its .desktop entry's Exec line made into a command.
//
//     defaultHandlerCommand("text/calendar")
//         // Exec=evolution %U            → {"evolution", {}}
//         // Exec=gnome-calendar %U      → {"gnome-calendar", {"--date", "{localeDate}"}}
//         // Exec=korganizer %U          → {"korganizer", {}}, told the day over D-Bus
//
// No document is handed over, so the file and URL field codes (%f %F %u %U) are left out;
// a program known to take a day on its command line gets the day's arguments, one known to
// take it over D-Bus a date call.
#pragma once

#include <QString>
#include <optional>

#include "calendarapp/CalendarAppCommand.h"

namespace velmoran::platform {

// The default handler of `mimeType` as a command; none when no list names an installed one.
// Read anew on every call, from the environment of that moment.
std::optional<CalendarAppCommand> defaultHandlerCommand(const QString& mimeType);

// The arguments of a desktop entry's Exec line, unquoted and with its field codes expanded
// for no documents: %i to "--icon" and `icon` (when there is one), %c to `name`, %k to
// `entryPath`, %% to "%"; other codes are dropped. None for a line that does not parse.
std::optional<QStringList> execArguments(const QString& exec, const QString& name,
                                         const QString& icon, const QString& entryPath);

}  // namespace velmoran::platform
