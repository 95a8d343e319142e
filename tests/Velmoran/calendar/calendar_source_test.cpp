// The app's calendar and clock.
#include <gtest/gtest.h>

#include <QLocale>
#include <QTimeZone>
#include <thread>

#include "TestInstants.h"
#include "calendar/AppClock.h"
#include "calendar/CalendarSource.h"
#include "foundation/TestHooks.h"

namespace velmoran {
namespace {

using testsupport::utc;

// With no overrides, layoutCalendar falls back to the system's zone and week start. Each override
// is independent: giving a weekday and a zone leaves the locale as the system's.
TEST(CalendarSource, OverridesWinOverTheSystem) {
    const Calendar system = layoutCalendar(std::nullopt, std::nullopt);
    EXPECT_EQ(system.timeZone, QTimeZone::systemTimeZone());
    // Qt counts Monday as 1 through Sunday as 7, while firstWeekday counts Sunday as 1. The
    // remainder maps Monday to 1 % 7 + 1 = 2 and Sunday to 7 % 7 + 1 = 1.
    EXPECT_EQ(system.firstWeekday, static_cast<int>(QLocale::system().firstDayOfWeek()) % 7 + 1);

    const Calendar fixed = layoutCalendar(2, QTimeZone("America/New_York"));
    EXPECT_EQ(fixed.firstWeekday, 2);
    EXPECT_EQ(fixed.timeZone, QTimeZone("America/New_York"));
    EXPECT_EQ(fixed.locale, QLocale::system());
}

TEST(CalendarSource, TheTimeZoneMovesDayBoundaries) {
    const Calendar seoul = CalendarSource::system(std::nullopt, QTimeZone("Asia/Seoul")).calendar();
    const Calendar york =
        CalendarSource::system(std::nullopt, QTimeZone("America/New_York")).calendar();
    // Chosen to fall on two dates: 20:00 UTC is 05:00 on the 5th in Seoul (UTC+9), but 15:00 on
    // the 4th in New York (UTC-5 before summer time starts).
    const QDateTime instant = utc("2025-03-04T20:00:00Z");
    EXPECT_EQ(seoul.date(instant), QDate(2025, 3, 5));
    EXPECT_EQ(york.date(instant), QDate(2025, 3, 4));
    EXPECT_EQ(seoul.startOfDay(instant), utc("2025-03-04T15:00:00Z"));
    EXPECT_EQ(york.startOfDay(instant), utc("2025-03-04T05:00:00Z"));
    // A zone that skips midnight starts the day at the first instant that exists.
    const Calendar santiago =
        CalendarSource::system(std::nullopt, QTimeZone("America/Santiago")).calendar();
    // Clocks go from 00:00 straight to 01:00 on this date, and 01:00 at UTC-3 is 04:00 UTC.
    EXPECT_EQ(santiago.startOfDay(QDate(2024, 9, 8)), utc("2024-09-08T04:00:00Z"));
}

TEST(CalendarSource, FromHooks) {
    TestHooks hooks;
    EXPECT_EQ(CalendarSource::fromHooks(hooks).calendar().firstWeekday,
              layoutCalendar(std::nullopt, std::nullopt).firstWeekday);
    hooks.calendarFixture = QStringLiteral("builtin:search-week-mon");
    EXPECT_EQ(CalendarSource::fromHooks(hooks).calendar().firstWeekday, 2);
    // The fixture stays set, so reading 7 below shows that an explicit weekday wins over the
    // fixture's Monday.
    hooks.firstWeekday = 7;
    hooks.timeZone = QTimeZone("Europe/Berlin");
    const Calendar calendar = CalendarSource::fromHooks(hooks).calendar();
    EXPECT_EQ(calendar.firstWeekday, 7);
    EXPECT_EQ(calendar.timeZone, QTimeZone("Europe/Berlin"));
}

TEST(CalendarSource, CallableFromAnotherThread) {
    const CalendarSource source = CalendarSource::system(1, QTimeZone("Asia/Seoul"));
    Calendar fromThread;
    std::thread worker([&] { fromThread = source.calendar(); });
    // The join must come before the reads: it orders the worker's write to fromThread ahead of
    // them, and destroying a joinable thread would end the process.
    worker.join();
    EXPECT_EQ(fromThread.timeZone, QTimeZone("Asia/Seoul"));
    EXPECT_EQ(fromThread.firstWeekday, 1);
}

TEST(AppClock, FixedRunningOrSystem) {
    const QDateTime pinned = utc("2025-03-04T09:00:00Z");
    // The start lies an hour back, so a clock that wrongly ran would be off by 3600 seconds.
    const AppClock frozen{pinned, false, QDateTime::currentDateTimeUtc().addSecs(-3600)};
    EXPECT_EQ(frozen.now(), pinned);
    EXPECT_EQ(frozen.now(), pinned);

    // Made ten seconds ago: it has run ten seconds from the pinned instant.
    const AppClock running{pinned, true, QDateTime::currentDateTimeUtc().addSecs(-10)};
    const qint64 elapsed = pinned.msecsTo(running.now());
    // At least the ten seconds have passed; the upper bound leaves a minute for a slow machine.
    EXPECT_GE(elapsed, 10000);
    EXPECT_LT(elapsed, 70000);

    // Without a pinned instant, running has no effect.
    const AppClock system{std::nullopt, true, QDateTime::currentDateTimeUtc().addSecs(-3600)};
    EXPECT_LT(qAbs(system.now().msecsTo(QDateTime::currentDateTimeUtc())), 60000);
}

TEST(AppClock, FromHooks) {
    TestHooks hooks;
    EXPECT_FALSE(AppClock::fromHooks(hooks).fixedNow);
    hooks.now = utc("2025-03-04T09:00:00Z");
    hooks.clockRunning = true;
    const AppClock clock = AppClock::fromHooks(hooks);
    EXPECT_EQ(clock.fixedNow, hooks.now);
    EXPECT_TRUE(clock.running);
    // The hooks carry no start time, so fromHooks has to supply one. Its value depends on when the
    // call runs, hence just the validity check.
    EXPECT_TRUE(clock.startedAt.isValid());
}

}  // namespace
}  // namespace velmoran
