/*
 * Maps a kind of setting to a command for the running desktop and starts it. settingsCommand()
 * picks the desktop and asks that desktop's table for the page name, touching neither the
 * environment nor any process. openSettingsPage() supplies the environment variable, looks the
 * program up and launches it, with a distinct result for each step that can fail.
 */
#include "settingslinks/SettingsLinks.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtGlobal>

namespace velmoran::platform {
namespace {

// GNOME's control centre takes the panel's name.
std::optional<QString> gnomePanel(SettingsPage page) {
    // No default label, so a compiler can point out a page added to the enum but not handled here.
    // The return after the switch covers values outside the enum.
    switch (page) {
        case SettingsPage::languageAndRegion:
            return QStringLiteral("region");
        case SettingsPage::dateAndTime:
            return QStringLiteral("datetime");
        case SettingsPage::notifications:
            return QStringLiteral("notifications");
        case SettingsPage::calendarPrivacy:
        case SettingsPage::automationPrivacy:
        case SettingsPage::loginItems:
            return std::nullopt;
    }
    return std::nullopt;
}

// Plasma's system settings take the module's name.
std::optional<QString> plasmaModule(SettingsPage page) {
    switch (page) {
        case SettingsPage::languageAndRegion:
            return QStringLiteral("kcm_regionandlang");
        case SettingsPage::dateAndTime:
            return QStringLiteral("kcm_clock");
        case SettingsPage::loginItems:
            return QStringLiteral("kcm_autostart");
        case SettingsPage::notifications:
            return QStringLiteral("kcm_notifications");
        case SettingsPage::calendarPrivacy:
        case SettingsPage::automationPrivacy:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<SettingsCommand> settingsCommand(SettingsPage page, const QString& currentDesktop) {
    const QStringList desktops = currentDesktop.toLower().split(u':', Qt::SkipEmptyParts);
    // The first known name decides: "ubuntu:GNOME" is lowered and split, "ubuntu" is passed over
    // and "gnome" matches. If that desktop lacks the page, later names are not tried.
    for (const QString& desktop : desktops) {
        if (desktop == QLatin1String("gnome") || desktop == QLatin1String("unity")) {
            if (const auto panel = gnomePanel(page)) {
                return SettingsCommand{QStringLiteral("gnome-control-center"), {*panel}};
            }
            return std::nullopt;
        }
        if (desktop == QLatin1String("kde")) {
            if (const auto module = plasmaModule(page)) {
                return SettingsCommand{QStringLiteral("systemsettings"), {*module}};
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

SettingsOpenResult openSettingsPage(SettingsPage page) {
    const auto command =
        settingsCommand(page, QString::fromLocal8Bit(qgetenv("XDG_CURRENT_DESKTOP")));
    // An unset variable gives an empty list of desktops and so ends here too.
    if (!command) return SettingsOpenResult::noPage;
    const QString path = QStandardPaths::findExecutable(command->program);
    if (path.isEmpty()) return SettingsOpenResult::noProgram;
    QProcess process;
    process.setProgram(path);
    process.setArguments(command->arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    // Detached, so the settings program outlives this local QProcess. Success means that the
    // program started, not that it showed the page.
    return process.startDetached() ? SettingsOpenResult::opened : SettingsOpenResult::failed;
}

}  // namespace velmoran::platform
