#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QLocale>
#include <QTimeZone>

#include "FakeProgramOnPath.h"
#include "PrivateSessionBus.h"
#include "SpinUntil.h"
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
