#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTimeZone>

#include "CompiledTestLocales.h"
#include "FakeProgramOnPath.h"
#include "PrivateSessionBus.h"
#include "ProcessGroup.h"
#include "SpinUntil.h"
#include "XvfbServer.h"
#include "calendarapp/CalendarAppCommand.h"

namespace velmoran::platform {
namespace {

using testsupport::FakeProgramOnPath;

const QDateTime seoulNoon(QDate(2026, 3, 5), QTime(12, 0), QTimeZone("Asia/Seoul"));

TEST(CalendarAppCommand, FillsTheDateAndTheNoonIntoEachArgument) {
    const CalendarAppCommand command{"cal",
                                     {"--date", "{date}", "at={noon}", "{date}{date}", "$(x)"}};
    EXPECT_EQ(calendarAppArguments(command, seoulNoon),
              (QStringList{"--date", "2026-03-05", "at=2026-03-05T12:00:00+09:00",
                           "2026-03-052026-03-05", "$(x)"}));
}

// An environment whose time locale is `timeLocale` (through `variable`), the compiled test
// locales on LOCPATH.
QProcessEnvironment localeEnvironment(const char* variable, const QString& timeLocale) {
    QProcessEnvironment environment;
    environment.insert(QString::fromLatin1(variable), timeLocale);
    return environment;
}

// The test locales on LOCPATH for the life of the object, for this process and the programs
// it starts; empty folder() when they could not be compiled.
class LocalesOnPath {
public:
    LocalesOnPath()
        : folder_(testsupport::compiledTestLocales(QStringLiteral(VELMORAN_TEST_LOCALES_DIR),
                                                   QStringLiteral(VELMORAN_BUILD_TEST_LOCALES))),
          previous_(qgetenv("LOCPATH")) {
        if (!folder_.isEmpty()) qputenv("LOCPATH", QFile::encodeName(folder_));
    }
    ~LocalesOnPath() {
        if (previous_.isEmpty())
            qunsetenv("LOCPATH");
        else
            qputenv("LOCPATH", previous_);
    }
    LocalesOnPath(const LocalesOnPath&) = delete;
    LocalesOnPath& operator=(const LocalesOnPath&) = delete;
    [[nodiscard]] const QString& folder() const { return folder_; }

private:
    QString folder_;
    QByteArray previous_;
};

// A program that reads the day by its locale's date format is given it in that order, with a
// four-digit year, under the locale the program will run with: LC_ALL before LC_TIME before
// LANG, and C's order for a locale the machine does not have.
TEST(CalendarAppCommand, TheLocaleDateFollowsTheOrderOfTheProgramsLocale) {
    const LocalesOnPath locales;
    if (locales.folder().isEmpty()) GTEST_SKIP() << "localedef could not compile ko_KR and en_US";
    const struct {
        const char* variable;
        const char* locale;
        const char* written;
    } cases[] = {
        {"LC_ALL", "C", "01/19/2027"},
        {"LC_ALL", "C.UTF-8", "01/19/2027"},
        {"LANG", "en_US.UTF-8", "01/19/2027"},
        {"LC_ALL", "ko_KR.UTF-8", "2027/01/19"},
        {"LC_TIME", "ko_KR.UTF-8", "2027/01/19"},
        {"LANG", "ko_KR.UTF-8", "2027/01/19"},
        {"LANG", "xx_NONE.UTF-8", "01/19/2027"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(
            localeOrderedDate(QDate(2027, 1, 19), localeEnvironment(each.variable, each.locale)),
            QString::fromLatin1(each.written))
            << each.variable << "=" << each.locale;
    }
    QProcessEnvironment both = localeEnvironment("LANG", "ko_KR.UTF-8");
    both.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    EXPECT_EQ(localeOrderedDate(QDate(2027, 1, 19), both), QStringLiteral("01/19/2027"));
    EXPECT_EQ(localeOrderedDate(QDate(987, 3, 5), localeEnvironment("LANG", "ko_KR.UTF-8")),
              QStringLiteral("0987/03/05"));
}

// The program started is handed the day in its own locale's order: the environment it
// inherits is the one that decides.
TEST(CalendarAppCommand, TheProgramIsToldTheDayInTheOrderOfTheLocaleItRunsIn) {
    const LocalesOnPath locales;
    if (locales.folder().isEmpty()) GTEST_SKIP() << "localedef could not compile ko_KR and en_US";
    const QByteArray previous = qgetenv("LC_ALL");
    for (const auto& [locale, written] :
         {std::pair{"C.UTF-8", "01/19/2027"}, std::pair{"ko_KR.UTF-8", "2027/01/19"}}) {
        FakeProgramOnPath program(QStringLiteral("gnome-calendar"));
        ASSERT_TRUE(program.isValid());
        qputenv("LC_ALL", locale);
        const QDateTime noon(QDate(2027, 1, 19), QTime(12, 0), QTimeZone("Asia/Seoul"));
        EXPECT_TRUE(launchCalendarApp({"gnome-calendar", {"--date", "{localeDate}"}}, noon).ok());
        EXPECT_EQ(program.arguments(), (QStringList{"--date", QString::fromLatin1(written)}))
            << locale;
    }
    qputenv("LC_ALL", previous);
}

// The output of `program` run with `arguments` on a display and a session bus of its own
// (Xvfb, dbus-run-session), under `locale`, until it writes `awaited` or `milliseconds` pass;
// the program, the display and the bus are ended with their groups either way.
QString outputOfCalendar(const QString& program, const QStringList& arguments, const char* locale,
                         const QByteArray& awaited, int milliseconds) {
    QProcess xvfb;
    testsupport::placeInOwnGroup(xvfb);
    xvfb.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-nolisten", "tcp", "-noreset"});
    const bool shown = testsupport::processEventsUntil([&] { return xvfb.canReadLine(); }, 10000);
    const QString display = u':' + QString::fromLatin1(xvfb.readLine().trimmed());
    if (!shown) return QStringLiteral("no display: ") + xvfb.errorString();
    QProcess calendar;
    testsupport::placeInOwnGroup(calendar);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    calendar.setProcessEnvironment(environment);
    calendar.setProcessChannelMode(QProcess::MergedChannels);
    calendar.start(QStringLiteral("dbus-run-session"), QStringList{"--", program} + arguments);
    QByteArray output;
    testsupport::processEventsUntil(
        [&] {
            output += calendar.readAll();
            return output.contains(awaited) || calendar.state() == QProcess::NotRunning;
        },
        milliseconds);
    testsupport::endGroup(calendar);
    testsupport::endGroup(xvfb);
    return QString::fromUtf8(output + calendar.readAll());
}

// The distribution's own GNOME calendar, where it is installed, refuses an ISO date (which shows
// that its log tells a refusal) and takes the day in the form it is told.
TEST(CalendarAppCommand, TheDistributionsGnomeCalendarTakesTheDayAsItIsTold) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gnome-calendar"));
    if (program.isEmpty()) GTEST_SKIP() << "gnome-calendar is not installed: only a fake is told";
    for (const char* tool : {"Xvfb", "dbus-run-session"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << "no " << tool << " to run gnome-calendar on";
    }
    const QByteArray refusal = "is invalid";
    const QString refused =
        outputOfCalendar(program, {"--date", "2027-01-19"}, "C.UTF-8", refusal, 30000);
    if (!refused.contains(QString::fromLatin1(refusal)))
        GTEST_SKIP() << "this gnome-calendar says nothing of an ISO date, so its log cannot tell "
                        "a refusal: "
                     << refused.toStdString();
    QProcessEnvironment c;
    c.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    const QString told = outputOfCalendar(
        program, {"--date", localeOrderedDate(QDate(2027, 1, 19), c)}, "C.UTF-8", refusal, 15000);
    EXPECT_FALSE(told.contains(QString::fromLatin1(refusal))) << told.toStdString();
}

TEST(CalendarAppCommand, RunsTheProgramWithItsArgumentsAsTheyAre) {
    FakeProgramOnPath program(QStringLiteral("fake-calendar"));
    ASSERT_TRUE(program.isValid());
    // Text a shell would act on reaches the program unchanged.
    const CalendarAppCommand command{"fake-calendar", {"{date}", "; touch x", "$(id)", "a b"}};
    EXPECT_TRUE(launchCalendarApp(command, seoulNoon).ok());
    EXPECT_EQ(program.arguments(), (QStringList{"2026-03-05", "; touch x", "$(id)", "a b"}));
}

TEST(CalendarAppCommand, AMissingProgramIsNotFoundAndNothingRuns) {
    FakeProgramOnPath program(std::nullopt);
    const auto launched = launchCalendarApp({"fake-calendar", {"{date}"}}, seoulNoon);
    ASSERT_FALSE(launched.ok());
    EXPECT_EQ(launched.error().kind, CalendarAppError::Kind::notFound);
    EXPECT_FALSE(program.ran());
}

TEST(CalendarAppCommand, IsInstalledWhenItsProgramIsOnPath) {
    FakeProgramOnPath program(QStringLiteral("fake-calendar"));
    EXPECT_TRUE(isCalendarAppInstalled({"fake-calendar", {}}));
    EXPECT_FALSE(isCalendarAppInstalled({"other-calendar", {}}));
    EXPECT_FALSE(isCalendarAppInstalled({"", {}}));
    EXPECT_FALSE(program.ran());
}

TEST(CalendarAppCommand, AnEmptyProgramOrAPathThatIsNotAProgramIsNotFound) {
    EXPECT_EQ(launchCalendarApp({"", {}}, seoulNoon).error().kind,
              CalendarAppError::Kind::notFound);
    EXPECT_EQ(launchCalendarApp({"/nonexistent/calendar", {}}, seoulNoon).error().kind,
              CalendarAppError::Kind::notFound);
}

// A calendar program's D-Bus interface that keeps the days it is told.
class DayRecorder : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.Korganizer.Calendar")

public:
    QStringList days;

public Q_SLOTS:
    void goDate(const QString& day) { days << day; }
};

// A program that takes its day over D-Bus is told it once its service is on the bus, whether
// it comes up after the launch or runs already; the day reads as the system locale writes it.
TEST(CalendarAppCommand, KOrganizerIsToldTheDayOverDBus) {
    testsupport::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isValid()) << "no private dbus-daemon";
    FakeProgramOnPath program(QStringLiteral("korganizer"));
    ASSERT_TRUE(program.isValid());
    const CalendarAppCommand korganizer{"korganizer", {}};
    ASSERT_TRUE(calendarAppDateCall(korganizer).has_value());
    EXPECT_FALSE(calendarAppDateCall({"/usr/bin/evolution", {}}).has_value());
    const QString day = QLocale::system().toString(QDate(2026, 3, 5), QLocale::LongFormat);
    EXPECT_EQ(calendarAppDateText(seoulNoon), day);

    ASSERT_TRUE(launchCalendarApp(korganizer, seoulNoon, bus.connect()).ok());
    EXPECT_EQ(program.arguments(), QStringList{}) << "no day on its command line";

    DayRecorder recorder;
    QDBusConnection service = bus.connect();  // the program, up a moment later
    ASSERT_TRUE(service.registerObject(QStringLiteral("/Calendar"), &recorder,
                                       QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.kde.korganizer")));
    testsupport::spinUntil([&] { return recorder.days.size() == 1; });
    EXPECT_EQ(recorder.days, QStringList{day});

    const QDateTime later(QDate(2026, 4, 1), QTime(12, 0), QTimeZone("Asia/Seoul"));
    QFile::remove(program.outputPath());
    ASSERT_TRUE(launchCalendarApp(korganizer, later, bus.connect()).ok());
    EXPECT_TRUE(program.arguments().has_value()) << "launched again: it raises itself";
    testsupport::spinUntil([&] { return recorder.days.size() == 2; });
    EXPECT_EQ(recorder.days.value(1),
              QLocale::system().toString(QDate(2026, 4, 1), QLocale::LongFormat))
        << "running already: told at once";
}

}  // namespace
}  // namespace velmoran::platform

#include "calendar_app_command_test.moc"
