/*
 * Checks the mapping from a settings page and a desktop name to a command, then the launching of
 * that command. The table tests call settingsCommand with the desktop passed in, so they touch no
 * environment. The OpenSettingsPage tests set XDG_CURRENT_DESKTOP and put a fake program on the
 * path, since openSettingsPage takes just the page and finds the rest in its surroundings.
 */
#include <gtest/gtest.h>

#include "FakeProgramOnPath.h"
#include "settingslinks/SettingsLinks.h"

namespace velmoran::platform {
namespace {

using testsupport::FakeProgramOnPath;

struct PageCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold just
    // letters, digits or underscores.
    const char* name;
    SettingsPage page;
    const char* desktop;
    // Empty when the desktop has no such page or is not a known one.
    std::optional<SettingsCommand> expected;
};

class SettingsPageCommand : public ::testing::TestWithParam<PageCase> {};

TEST_P(SettingsPageCommand, IsTheDesktopsProgramAndPage) {
    EXPECT_EQ(settingsCommand(GetParam().page, QString::fromUtf8(GetParam().desktop)),
              GetParam().expected);
}

SettingsCommand gnome(const char* panel) { return {"gnome-control-center", {panel}}; }
SettingsCommand plasma(const char* module) { return {"systemsettings", {module}}; }

// "ubuntu:GNOME" shows that the desktop may be a colon-separated list with the known name inside
// it. A new page or desktop needs a row here, with std::nullopt where nothing can be opened.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsPageCommand,
    ::testing::Values(
        PageCase{"gnomeDateTime", SettingsPage::dateAndTime, "GNOME", gnome("datetime")},
        PageCase{"gnomeRegion", SettingsPage::languageAndRegion, "ubuntu:GNOME", gnome("region")},
        PageCase{"gnomeNotifications", SettingsPage::notifications, "GNOME",
                 gnome("notifications")},
        PageCase{"gnomeLoginItems", SettingsPage::loginItems, "GNOME", std::nullopt},
        PageCase{"gnomeCalendarPrivacy", SettingsPage::calendarPrivacy, "GNOME", std::nullopt},
        PageCase{"plasmaDateTime", SettingsPage::dateAndTime, "KDE", plasma("kcm_clock")},
        PageCase{"plasmaRegion", SettingsPage::languageAndRegion, "KDE",
                 plasma("kcm_regionandlang")},
        PageCase{"plasmaLoginItems", SettingsPage::loginItems, "KDE", plasma("kcm_autostart")},
        PageCase{"plasmaNotifications", SettingsPage::notifications, "KDE",
                 plasma("kcm_notifications")},
        PageCase{"plasmaAutomationPrivacy", SettingsPage::automationPrivacy, "KDE", std::nullopt},
        PageCase{"xfce", SettingsPage::dateAndTime, "XFCE", std::nullopt},
        PageCase{"noDesktop", SettingsPage::dateAndTime, "", std::nullopt}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

class OpenSettingsPage : public ::testing::Test {
protected:
    // The variable belongs to the whole process, so its value is taken before a test changes it.
    void SetUp() override { previousDesktop = qgetenv("XDG_CURRENT_DESKTOP"); }
    void TearDown() override { qputenv("XDG_CURRENT_DESKTOP", previousDesktop); }
    QByteArray previousDesktop;
};

TEST_F(OpenSettingsPage, StartsTheDesktopsProgramAtThePage) {
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    FakeProgramOnPath program(QStringLiteral("gnome-control-center"));
    EXPECT_EQ(openSettingsPage(SettingsPage::dateAndTime), SettingsOpenResult::opened);
    EXPECT_EQ(program.arguments(), QStringList{"datetime"});
}

TEST_F(OpenSettingsPage, WithoutAPageOrAProgramNothingRuns) {
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    {
        // The program is there to be run, so noPage here comes from the missing page. The inner
        // scope ends this fake before the next one is set up.
        FakeProgramOnPath program(QStringLiteral("gnome-control-center"));
        EXPECT_EQ(openSettingsPage(SettingsPage::calendarPrivacy), SettingsOpenResult::noPage);
        EXPECT_FALSE(program.ran());
    }
    // No program this time, while the page does exist, which sets noProgram apart from noPage.
    FakeProgramOnPath noProgram(std::nullopt);
    EXPECT_EQ(openSettingsPage(SettingsPage::dateAndTime), SettingsOpenResult::noProgram);
}

}  // namespace
}  // namespace velmoran::platform
