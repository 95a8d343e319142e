#include <gtest/gtest.h>

#include "ScopedXdgDirs.h"
#include "calendarapp/DesktopHandler.h"

namespace velmoran::platform {
namespace {

using testsupport::ScopedXdgDirs;

QByteArray entry(const QByteArray& exec) {
    return "[Desktop Entry]\nType=Application\nName=Cal\nIcon=cal-icon\nExec=" + exec + "\n";
}

TEST(DesktopHandler, TheFirstListNamingAnInstalledEntryWins) {
    ScopedXdgDirs xdg("X-Test:GNOME");
    ASSERT_TRUE(xdg.isValid());
    EXPECT_EQ(defaultHandlerCommand("text/calendar"), std::nullopt) << "no list names one";

    // The system's list names two entries; the user's own names one that is not installed.
    ASSERT_TRUE(
        xdg.write("share/applications/mimeapps.list",
                  "[Default Applications]\ntext/calendar=missing.desktop;org.a.Cal.desktop\n"));
    ASSERT_TRUE(xdg.write("share/applications/org.a.Cal.desktop", entry("a-cal %U")));
    ASSERT_TRUE(xdg.write("config/mimeapps.list",
                          "[Added Associations]\ntext/calendar=other.desktop\n"
                          "[Default Applications]\ntext/calendar=gone.desktop;\n"));
    EXPECT_EQ(defaultHandlerCommand("text/calendar"), (CalendarAppCommand{"a-cal", {}}));

    // The desktop's own list comes before the plain one of the same folder, and an entry in
    // the user's data folder before the system's.
    ASSERT_TRUE(xdg.write("config/gnome-mimeapps.list",
                          "[Default Applications]\ntext/calendar=org.b.Cal.desktop\n"));
    ASSERT_TRUE(xdg.write("data/applications/org.b.Cal.desktop",
                          entry("/opt/b/gnome-calendar --gapplication-service %u")));
    EXPECT_EQ(defaultHandlerCommand("text/calendar"),
              (CalendarAppCommand{"/opt/b/gnome-calendar",
                                  {"--gapplication-service", "--date", "{localeDate}"}}))
        << "a program known to take a day gets it";

    // A hidden entry counts as not installed; an id may not leave the applications folder.
    ASSERT_TRUE(xdg.write("data/applications/org.b.Cal.desktop", entry("b %U") + "Hidden=true\n"));
    ASSERT_TRUE(xdg.write("config/gnome-mimeapps.list",
                          "[Default Applications]\ntext/calendar=../org.b.Cal.desktop;\n"));
    EXPECT_EQ(defaultHandlerCommand("text/calendar"), (CalendarAppCommand{"a-cal", {}}));
}

TEST(DesktopHandler, ExecLinesUnquoteAndExpandTheirFieldCodes) {
    struct Case {
        const char* exec;
        std::optional<QStringList> arguments;
    };
    const Case cases[] = {
        {"cal %U", QStringList{"cal"}},
        {"cal --open=%f --x", QStringList{"cal", "--open=", "--x"}},
        {R"("/opt/my cal/run" "a \"b\" \\ c" %F)", QStringList{"/opt/my cal/run", R"(a "b" \ c)"}},
        {"cal %i --title=%c %k 100%%",
         QStringList{"cal", "--icon", "cal-icon", "--title=Cal", "/x/cal.desktop", "100%"}},
        {"cal \"\" %d%n", QStringList{"cal", ""}},
        {"cal \"unclosed", std::nullopt},
        {"  ", QStringList{}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(execArguments(QString::fromUtf8(c.exec), "Cal", "cal-icon", "/x/cal.desktop"),
                  c.arguments)
            << c.exec;
    }
}

}  // namespace
}  // namespace velmoran::platform
