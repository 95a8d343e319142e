// Pages of the desktop's settings program: the program and page that show a kind of setting
// on the running desktop ($XDG_CURRENT_DESKTOP), started as an argument list without a shell.
// A desktop without such a page, or without its settings program, opens nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace velmoran::platform {

enum class SettingsPage {
    calendarPrivacy,    // which apps may read the calendars
    automationPrivacy,  // which apps may control other apps
    languageAndRegion,
    dateAndTime,
    loginItems,  // programs started at login
    notifications,
};

struct SettingsCommand {
    QString program;
    QStringList arguments;

    friend bool operator==(const SettingsCommand&, const SettingsCommand&) = default;
};

// The command that shows the page on a desktop named by `currentDesktop` (the colon-separated
// list of $XDG_CURRENT_DESKTOP); none when that desktop has no such page.
std::optional<SettingsCommand> settingsCommand(SettingsPage page, const QString& currentDesktop);

enum class SettingsOpenResult {
    opened,
    noPage,     // the desktop has no page for it
    noProgram,  // the desktop's settings program is not installed
    failed,     // the program could not be started
};

// Shows the page on the running desktop.
SettingsOpenResult openSettingsPage(SettingsPage page);

}  // namespace velmoran::platform
