#include <gtest/gtest.h>

#include <QTimeZone>

#include "FakeProgramOnPath.h"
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

}  // namespace
}  // namespace velmoran::platform
