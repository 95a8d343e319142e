/*
 * Checks what SystemExternalOpener hands to the desktop and how a moment in time becomes the day a
 * calendar program is opened on. URL handlers registered for a list of schemes take the URLs, and
 * a fake program on the path keeps the arguments it was run with, so both ways out of the process
 * can be compared with an expected list. The calendar tests give a moment and a time zone and look
 * for the right noon or date in those arguments. Handlers and environment variables belong to the
 * whole process, so the objects that change them must live through the calls they watch.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QProcessEnvironment>
#include <QTimeZone>
#include <QUrl>

#include "AwaitOnMainThread.h"
#include "CapturingLogSink.h"
#include "FakeProgramOnPath.h"
#include "ScopedXdgDirs.h"
#include "services/ExternalOpener.h"

namespace velmoran {
namespace {

using testsupport::awaitOnMainThread;
using testsupport::FakeProgramOnPath;
using testsupport::ScopedLogCapture;

// Takes the URLs the desktop would open, for a few schemes, instead of the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // QDesktopServices picks a handler by scheme, so a URL whose scheme is missing here would go
    // to the real desktop and leave no trace in `opened`. The schemes that must be refused are
    // listed for that reason: for them, an empty list then shows that nothing was opened.
    static constexpr std::array schemes{"http",   "https",      "ftp",   "file",
                                        "mailto", "javascript", "httpx", "x-settings"};
    UrlCatcher() {
        for (const char* scheme : schemes) {
            // The handler is looked up by its name at run time, so renaming `open`, or making it a
            // plain method, would still compile but no URL would arrive.
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
        }
    }
    // Gives the schemes back, so that the registrations do not last longer than the object they
    // point to.
    ~UrlCatcher() override {
        for (const char* scheme : schemes) QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// Sets only the time zone; the other calendar settings keep their defaults.
Calendar calendarIn(const char* zone) {
    Calendar calendar;
    calendar.timeZone = QTimeZone(zone);
    return calendar;
}

// The closure keeps the pointer and not a copy of the text, so the zone name must outlive the
// source. The callers here pass string literals.
CalendarSource sourceIn(const char* zone) {
    return CalendarSource{[zone] { return calendarIn(zone); }};
}

struct SchemeCase {
    const char* url;
    bool opens;
};

class OpenWebTarget : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(OpenWebTarget, OnlyHttpAndHttpsOpen) {
    UrlCatcher catcher;
    SystemExternalOpener opener(sourceIn("UTC"));
    const QUrl url(QString::fromUtf8(GetParam().url));
    opener.open(ExternalTarget::web(url));
    // A named link with its address replaced, so that the scheme rule is tested on this route as
    // well as on targets made by web().
    ExternalTarget link = ExternalTarget::named(ExternalLink::github);
    link.url = url;
    opener.open(link);
    const QList<QUrl> expected = GetParam().opens ? QList<QUrl>{url, url} : QList<QUrl>{};
    EXPECT_EQ(catcher.opened, expected);
}

// The httpx case fails if the rule compares only the beginning of the scheme. The last two cases
// have no scheme at all, and none may be assumed for them.
INSTANTIATE_TEST_SUITE_P(Schemes, OpenWebTarget,
                         ::testing::Values(SchemeCase{"https://example.org/a", true},
                                           SchemeCase{"http://example.org/", true},
                                           SchemeCase{"ftp://example.org/", false},
                                           SchemeCase{"file:///etc/passwd", false},
                                           SchemeCase{"mailto:me@example.org", false},
                                           SchemeCase{"javascript:alert(1)", false},
                                           SchemeCase{"httpx://example.org/", false},
                                           SchemeCase{"//example.org/", false},
                                           SchemeCase{"example.org", false}));

TEST(ExternalOpener, TheCrashReportsTargetOpensTheCrashFolder) {
    UrlCatcher catcher;
    // The opener is a temporary that is gone after this statement, so the URL has to reach the
    // catcher before open() returns.
    SystemExternalOpener(sourceIn("UTC"))
        .open(ExternalTarget::of(ExternalTarget::Case::crashReports));
    EXPECT_EQ(catcher.opened, QList<QUrl>{diagnosticReportsFolderURL()});
}

// The static openURL() does not keep to http and https: ftp passes here although open() refuses it
// for a web target. The null string forms no URL, so three calls leave two entries.
TEST(ExternalOpener, OpenURLOpensAnyTextThatFormsAURL) {
    UrlCatcher catcher;
    SystemExternalOpener::openURL(QStringLiteral("x-settings:privacy?calendars"));
    SystemExternalOpener::openURL(QStringLiteral("ftp://example.org/"));
    SystemExternalOpener::openURL(QString());
    // The parentheses around the list keep the preprocessor from taking its comma as the end of a
    // macro argument.
    EXPECT_EQ(catcher.opened,
              (QList<QUrl>{QUrl("x-settings:privacy?calendars"), QUrl("ftp://example.org/")}));
}

TEST(ExternalOpener, SettingsPagesThatTheDesktopLacksAreOnlyLogged) {
    // The variable is shared by the whole process, so its old value is kept here and written back
    // at the end.
    const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    FakeProgramOnPath program(QStringLiteral("gnome-control-center"));
    ScopedLogCapture log;
    SystemExternalOpener opener(sourceIn("UTC"));
    opener.open(ExternalTarget::of(ExternalTarget::Case::loginItems));
    SystemExternalOpener::openPrivacySettings(PrivacyPane::calendars);
    // Has to be checked before the notification page is opened below, because that call does run
    // the program.
    EXPECT_FALSE(program.ran());
    EXPECT_EQ(log.messages(), (QStringList{"settings page=loginItems result=noPage",
                                           "settings page=calendarPrivacy result=noPage"}));
    // The counterpart to the two refusals: with the same desktop and program, a page that exists
    // is opened by running the program with the page's name. The silence above was therefore not
    // caused by a program that could not be found.
    opener.open(ExternalTarget::of(ExternalTarget::Case::notificationSettings));
    EXPECT_EQ(program.arguments(), QStringList{"notifications"});
    qputenv("XDG_CURRENT_DESKTOP", desktop);
}

// The names are not simply the enumerators: languageAndRegion becomes settings.languageRegion. A
// named link logs as plain web, so the log does not tell which link it was.
TEST(ExternalTarget, LogNames) {
    using Case = ExternalTarget::Case;
    EXPECT_EQ(ExternalTarget::web(QUrl("https://a.example")).logName(), QStringLiteral("web"));
    EXPECT_EQ(ExternalTarget::named(ExternalLink::github).logName(), QStringLiteral("web"));
    EXPECT_EQ(ExternalTarget::of(Case::languageAndRegion).logName(),
              QStringLiteral("settings.languageRegion"));
    EXPECT_EQ(ExternalTarget::of(Case::dateAndTime).logName(), QStringLiteral("settings.dateTime"));
    EXPECT_EQ(ExternalTarget::of(Case::loginItems).logName(),
              QStringLiteral("settings.loginItems"));
    EXPECT_EQ(ExternalTarget::of(Case::notificationSettings).logName(),
              QStringLiteral("settings.notifications"));
    EXPECT_EQ(ExternalTarget::of(Case::crashReports).logName(), QStringLiteral("crashReports"));
}

TEST(ExternalTarget, WebTargetsCompareByURL) {
    EXPECT_EQ(ExternalTarget::web(QUrl("https://a.example")),
              ExternalTarget::web(QUrl("https://a.example")));
    EXPECT_NE(ExternalTarget::web(QUrl("https://a.example")),
              ExternalTarget::web(QUrl("https://b.example")));
    // An equal address is not enough: a web target holding the link's URL still differs from the
    // target made by name.
    EXPECT_NE(ExternalTarget::web(url(ExternalLink::github)),
              ExternalTarget::named(ExternalLink::github));
}

// `day` and `time` are what a clock in `zone` shows, not UTC.
struct NoonCase {
    const char* zone;
    QDate day;
    QTime time;
    const char* expected;  // ISO 8601 with offset
};

class CalendarAppNoon : public ::testing::TestWithParam<NoonCase> {};

TEST_P(CalendarAppNoon, IsTwelveOClockOfTheSameDay) {
    const QTimeZone zone(GetParam().zone);
    const QDateTime given(GetParam().day, GetParam().time, zone);
    // The moment is passed in UTC, so the function can learn the day only from the calendar's
    // zone. Midnight of 5 March in Seoul is 15:00 UTC on 4 March; taking the UTC date would give
    // noon of the wrong day.
    EXPECT_EQ(calendarAppNoon(given.toUTC(), calendarIn(GetParam().zone)).toString(Qt::ISODate),
              QString::fromUtf8(GetParam().expected));
}

// The cases take moments near both ends of a day. Noon must be a clock time and not twelve hours
// after the day begins: in São Paulo on 4 November 2018 that sum would give 13:00.
INSTANTIATE_TEST_SUITE_P(
    Days, CalendarAppNoon,
    ::testing::Values(
        NoonCase{"Asia/Seoul", QDate(2026, 3, 5), QTime(23, 59), "2026-03-05T12:00:00+09:00"},
        NoonCase{"Asia/Seoul", QDate(2026, 3, 5), QTime(0, 0), "2026-03-05T12:00:00+09:00"},
        // The day begins at 01:00: midnight is skipped.
        NoonCase{"America/Sao_Paulo", QDate(2018, 11, 4), QTime(23, 59),
                 "2018-11-04T12:00:00-02:00"},
        NoonCase{"America/Sao_Paulo", QDate(2018, 11, 4), QTime(1, 0), "2018-11-04T12:00:00-02:00"},
        // Samoa skipped 30 December 2011 altogether; the 31st still has its noon.
        NoonCase{"Pacific/Apia", QDate(2011, 12, 31), QTime(23, 59), "2011-12-31T12:00:00+14:00"}));

class OpenCalendarApp : public ::testing::Test {
protected:
    // {noon} is replaced by the ISO time with its offset and {date} by the date alone. The program
    // name must match the one the test gives to FakeProgramOnPath.
    const platform::CalendarAppCommand command{"fake-calendar", {"{noon}", "{date}"}};
};

TEST_F(OpenCalendarApp, At2359SendsThatDaysNoon) {
    FakeProgramOnPath program(QStringLiteral("fake-calendar"));
    ScopedLogCapture log;
    SystemExternalOpener opener(sourceIn("America/Sao_Paulo"), command);
    EXPECT_TRUE(opener.hasCalendarApp());
    const QDateTime lateEvening(QDate(2018, 11, 4), QTime(23, 59), QTimeZone("America/Sao_Paulo"));
    EXPECT_EQ(awaitOnMainThread(opener.openCalendarApp(lateEvening)), CalendarOpenResult::moved);
    // 23:59 in São Paulo is already 01:59 UTC on 5 November, yet both placeholders must give the
    // 4th.
    EXPECT_EQ(program.arguments(), (QStringList{"2018-11-04T12:00:00-02:00", "2018-11-04"}));
    EXPECT_EQ(log.messages(), QStringList{QStringLiteral("automation permission=allowed")});
}

TEST_F(OpenCalendarApp, WithoutTheProgramItFailsAndRunsNothing) {
    FakeProgramOnPath program(std::nullopt);
    ScopedLogCapture log;
    SystemExternalOpener opener(sourceIn("Asia/Seoul"), command);
    EXPECT_FALSE(opener.hasCalendarApp());
    EXPECT_EQ(awaitOnMainThread(opener.openCalendarApp(QDateTime::currentDateTimeUtc())),
              CalendarOpenResult::notFound);
    EXPECT_FALSE(program.ran());
    // No permission is asked about a program that is not there.
    EXPECT_EQ(log.messages(), QStringList{QStringLiteral("캘린더 앱을 찾지 못함")});
}

// The desktop's handler of text/calendar, from a test's own mimeapps.list and .desktop entry.
class DesktopCalendarHandler : public ::testing::Test {
protected:
    // Writes only the association. The entry it names comes from install(), so a test can also run
    // with a handler that is named but absent.
    void SetUp() override {
        ASSERT_TRUE(xdg.isValid());
        ASSERT_TRUE(program.isValid());
        ASSERT_TRUE(xdg.write("config/mimeapps.list",
                              "[Default Applications]\ntext/calendar=org.test.Calendar.desktop\n"));
    }
    // `exec` goes into the Exec key as it is, so quotes and field codes such as %U are left for
    // the code under test to interpret.
    void install(const QByteArray& exec) {
        ASSERT_TRUE(
            xdg.write("data/applications/org.test.Calendar.desktop",
                      "[Desktop Entry]\nType=Application\nName=Calendar\nExec=" + exec + "\n"));
    }
    const QDateTime evening{QDate(2026, 3, 5), QTime(21, 30), QTimeZone("Asia/Seoul")};
    // The day as the program's locale (this process's, which it inherits) orders a date.
    const QString day =
        platform::localeOrderedDate(QDate(2026, 3, 5), QProcessEnvironment::systemEnvironment());

    // gtest builds a new fixture object for each test, so an entry installed by one test is not
    // there for the next. WithNeitherItFails depends on that.
    testsupport::ScopedXdgDirs xdg;
    FakeProgramOnPath program{QStringLiteral("gnome-calendar")};
};

TEST_F(DesktopCalendarHandler, OpensTheDayInAHandlerWhoseCommandLineTakesOne) {
    install("gnome-calendar %U");
    SystemExternalOpener opener(sourceIn("Asia/Seoul"));
    EXPECT_EQ(awaitOnMainThread(opener.openCalendarApp(evening)), CalendarOpenResult::moved);
    // The field code %U is not passed on; --date and the day are what the program gets.
    EXPECT_EQ(program.arguments(), (QStringList{"--date", day}));
}

TEST_F(DesktopCalendarHandler, AnotherHandlerOpensWithoutTheDocumentSlot) {
    install("\"gnome-calendar\" --new-window %u");
    SystemExternalOpener opener(sourceIn("Asia/Seoul"));
    EXPECT_EQ(awaitOnMainThread(opener.openCalendarApp(evening)), CalendarOpenResult::moved);
    // The quotes around the program name are removed, the entry's own --new-window stays first, %u
    // disappears, and the day follows at the end.
    EXPECT_EQ(program.arguments(), (QStringList{"--new-window", "--date", day}));
}

TEST_F(DesktopCalendarHandler, AConfiguredCommandWins) {
    // The desktop's entry names a program that cannot be found, so a success can come only from
    // the configured command.
    install("no-such-program %U");
    SystemExternalOpener opener(sourceIn("Asia/Seoul"),
                                platform::CalendarAppCommand{"gnome-calendar", {"day={date}"}});
    EXPECT_EQ(awaitOnMainThread(opener.openCalendarApp(evening)), CalendarOpenResult::moved);
    // A placeholder is also replaced inside a longer argument: day={date} becomes day=2026-03-05.
    EXPECT_EQ(program.arguments(), QStringList{"day=2026-03-05"});
}

TEST_F(DesktopCalendarHandler, WithNeitherItFails) {
    ScopedLogCapture log;
    SystemExternalOpener opener(sourceIn("Asia/Seoul"));
    EXPECT_EQ(awaitOnMainThread(opener.openCalendarApp(evening)), CalendarOpenResult::notFound)
        << "the list names an entry that is not installed";
    // The same opener is asked again, now with the entry in place but its program missing, which
    // is the second way to have no handler.
    install("no-such-program %U");
    EXPECT_EQ(awaitOnMainThread(opener.openCalendarApp(evening)), CalendarOpenResult::notFound);
    EXPECT_FALSE(program.ran());
    // One line for each failed attempt, and no permission line between them.
    EXPECT_EQ(log.messages(), QStringList(2, QStringLiteral("캘린더 앱을 찾지 못함")));
}

TEST(ExternalOpener, AutomationIsAlwaysAllowed) {
    SystemExternalOpener opener(sourceIn("UTC"));
    EXPECT_EQ(awaitOnMainThread(opener.automationPermission()), AutomationPermission::allowed);
}

TEST(ExternalOpener, ResultNamesAreTheCaseNames) {
    EXPECT_EQ(rawValue(CalendarOpenResult::denied), QStringLiteral("denied"));
    EXPECT_EQ(rawValue(CalendarOpenResult::notFound), QStringLiteral("notFound"));
    EXPECT_EQ(fromRawValue<AutomationPermission>(u"notDetermined"),
              AutomationPermission::notDetermined);
    // The match is exact, including case, and unknown text gives nullopt and not some default.
    EXPECT_EQ(fromRawValue<AutomationPermission>(u"Allowed"), std::nullopt);
}

}  // namespace
}  // namespace velmoran

#include "external_opener_test.moc"
