/*
 * Drives SystemObservers with a hand-advanced scheduler, a fake service on a private session bus,
 * a temporary localtime file and signals raised directly, then reads the outcome from captured log
 * lines and application state. The first fixture holds the clock still, so a day change comes only
 * from the event a test sends. The second adds another AppState whose clock runs in real time
 * across midnight, with a panel and a tray item joined to it. Some effects follow at once, while
 * others need the event loop and are waited for with spinUntil.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "CapturingLogSink.h"
#include "FakeSystemServices.h"
#include "PrivateSessionBus.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "app/AppState.h"
#include "app/SystemObservers.h"
#include "statusitem/StatusNotifierItem.h"
#include "systemevents/SystemEvents.h"
#include "windows/PanelController.h"
#include "windows/StatusItemController.h"

namespace velmoran {
namespace {

class SystemObserversTest : public ::testing::Test {
protected:
    // The members are already built when this runs. A failed assertion here keeps the test body
    // from running and then misreading a dead bus or a missing file as a lost event.
    void SetUp() override {
        ASSERT_TRUE(bus.isValid());
        ASSERT_TRUE(systemServices.isRegistered());
        ASSERT_TRUE(file.isCreated());
    }
    QString localtime() const { return file.path(); }
    // Keeps whole lines in log order, so comparing the result with a one-element list proves both
    // which trigger was logged and that it was logged once.
    QStringList triggers() const {
        QStringList out;
        for (const QString& message : log.messages()) {
            if (message.startsWith(QStringLiteral("day change trigger="))) out << message;
        }
        return out;
    }

    // Declaration order matters: the file and the bus must exist before the members built from
    // them, and destruction in reverse takes the observers down before the state, events and
    // scheduler they were given.
    testsupport::LocaltimeFile file;
    testsupport::ScopedLogCapture log;
    testsupport::PrivateSessionBus bus;
    testsupport::FakeSystemServices systemServices{bus.connect()};
    testsupport::TestAppStateServices services;
    // Half a minute before midnight, by a clock that stands still.
    std::unique_ptr<AppState> state = services.make(
        AppClock{QDateTime(QDate(2026, 3, 2), QTime(23, 59, 30), QTimeZone::utc()), false, {}});
    platform::SystemEvents events{bus.connect(), localtime()};
    SystemObservers observers{*state, events, services.scheduler};
};

TEST_F(SystemObserversTest, MidnightIsADayChange) {
    int redraws = 0;
    observers.afterChange = [&] { ++redraws; };
    // Only the scheduler moves here. From 23:59:30, 29 seconds reach 23:59:59 and log nothing; the
    // next second makes the full 30 and fires the day timer.
    services.scheduler.advance(std::chrono::seconds(29));
    EXPECT_TRUE(triggers().isEmpty());
    services.scheduler.advance(std::chrono::seconds(1));
    EXPECT_EQ(triggers(), QStringList{QStringLiteral("day change trigger=calendarDayChanged")});
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(observers.isDayTimerArmed()) << "armed again for the next day";
}

TEST_F(SystemObserversTest, AWakeOnLogindIsADayChange) {
    QSignalSpy today(&state->display(), &DisplayState::todayChanged);
    // Taken as a baseline because building the state may already have loaded something; the check
    // below wants exactly one load more.
    const qint64 loads = state->currentEvent().generation();
    services.center.calls.clear();
    // In logind's PrepareForSleep signal, false means the machine has resumed; true would announce
    // a coming sleep.
    systemServices.prepareForSleep(false);
    testsupport::spinUntil([&] { return !triggers().isEmpty(); });
    EXPECT_EQ(triggers(), QStringList{QStringLiteral("day change trigger=didWake")});
    EXPECT_TRUE(log.messages().contains(QStringLiteral("today=2026-03-02")));
    EXPECT_EQ(today.count(), 0) << "waking on the same day moves nothing";
    EXPECT_EQ(state->currentEvent().generation(), loads + 1) << "the ticker loads again";
    // The planning may come later than the log line, so it gets a wait of its own.
    testsupport::spinUntil([&] { return !services.center.calls.isEmpty(); });
    EXPECT_FALSE(services.center.calls.isEmpty()) << "the reminders are planned anew";
}

TEST_F(SystemObserversTest, ATouchedLocaltimeFileIsAZoneChange) {
    // Leaves a quick add open on 5 March, so the test can see that the zone change drops it.
    MonthQuickAdd quick;
    quick.day = QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc());
    quick.endDay = quick.day;
    state->quickAdd().setMonthQuickAdd(quick);
    const int loads = services.store.calendarCalls();
    ASSERT_TRUE(file.touch());
    testsupport::spinUntil([&] { return !triggers().isEmpty(); });
    EXPECT_EQ(triggers(),
              QStringList{QStringLiteral("day change trigger=systemTimeZoneDidChange")});
    EXPECT_TRUE(log.messages().contains(QStringLiteral("time zone changed today=2026-03-02")));
    // The list's contains matches whole lines, so the "time zone changed today=..." line above
    // does not count as this one.
    EXPECT_FALSE(log.messages().contains(QStringLiteral("today=2026-03-02")))
        << "a zone change is no day change";
    EXPECT_FALSE(state->quickAdd().monthQuickAdd().has_value()) << "no save was running";
    EXPECT_EQ(services.store.calendarCalls(), loads + 1) << "the shown range loads again";
}

// The wall clock passes midnight without the day timer (a clock set, or a suspend the timer
// slept through): a clock set, or the panel opening on the new day, moves every date the app
// shows, the tray's tooltip with the panel's today.
class WallClockJumpTest : public SystemObserversTest {
protected:
    // A clock two seconds before midnight that runs on in real time.
    std::unique_ptr<AppState> runningState =
        services.make(AppClock{QDateTime(QDate(2026, 3, 2), QTime(23, 59, 58), QTimeZone::utc()),
                               true, QDateTime::currentDateTimeUtc()});
    // The base fixture's observers hang on the same events, so one signal may be logged for both
    // states. Nothing here advances the scheduler, so neither day timer fires.
    SystemObservers runningObservers{*runningState, events, services.scheduler};
    PanelController panel{services.preferences, runningState->panelLink(), services.scheduler};
    platform::StatusNotifierItem item{bus.connect(), QStringLiteral("velmoran")};
    StatusItemController tray{panel,
                              runningState->panelLink(),
                              item,
                              services.preferences,
                              runningState->clock(),
                              runningState->display().calendarSource(),
                              services.scheduler};

    void SetUp() override {
        SystemObserversTest::SetUp();
        runningObservers.afterChange = [this] { tray.updateStatusIcon(); };
        ASSERT_EQ(item.toolTip().text, QStringLiteral("Velmoran, 3월 2일 월요일"));
        // Waits about two real seconds for the clock to pass midnight. The tray still carries
        // Monday 2 March, the stale date the tests start from.
        testsupport::spinUntil(
            [&] { return runningState->clock().now().date() == QDate(2026, 3, 3); });
        // Drops the calls made during setup, so that later ones can be put down to the event under
        // test.
        services.center.calls.clear();
    }
};

TEST_F(WallClockJumpTest, AClockSetMovesTheTooltipWithToday) {
    Q_EMIT events.clockChanged();
    // Looks for the trigger among the lines instead of comparing the whole list, as two sets of
    // observers listen to this signal.
    testsupport::spinUntil([&] {
        return triggers().contains(QStringLiteral("day change trigger=systemClockDidChange"));
    });
    EXPECT_EQ(runningState->display().today().date(), QDate(2026, 3, 3));
    EXPECT_EQ(item.toolTip().text, QStringLiteral("Velmoran, 3월 3일 화요일"));
    EXPECT_EQ(tray.accessibilityLabel(), QStringLiteral("Velmoran, 3월 3일 화요일"));
}

TEST_F(WallClockJumpTest, ThePanelsNewTodayIsTheTraysToo) {
    runningState->display().resetToToday(runningState->clock().now());  // as the panel opens
    // Checked without spinning: the reset logs the day change and moves the tooltip before it
    // returns. Only the reminders further down need the event loop.
    EXPECT_EQ(triggers(), QStringList{QStringLiteral("day change trigger=calendarDayChanged")});
    EXPECT_EQ(item.toolTip().text, QStringLiteral("Velmoran, 3월 3일 화요일"));
    EXPECT_TRUE(log.messages().contains(QStringLiteral("today=2026-03-03")));
    testsupport::spinUntil([&] { return !services.center.calls.isEmpty(); });
    EXPECT_FALSE(services.center.calls.isEmpty()) << "the reminders are planned anew";

    runningState->display().resetToToday(runningState->clock().now());  // the same day again
    EXPECT_EQ(triggers().size(), 1) << "no new today, no day change";
}

}  // namespace
}  // namespace velmoran
