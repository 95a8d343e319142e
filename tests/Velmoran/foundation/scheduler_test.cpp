/*
 * Checks the two schedulers behind the ScheduledAction handle. FakeScheduler keeps its own clock,
 * which these tests move by calling advance(), so due times and run order are exact.
 * SystemScheduler is tried against the Qt event loop, where the test has to let events be
 * processed before an action can run. A handle owns its pending action: cancelling it, destroying
 * it or assigning over it stops the run, while runAfter() ties the action to a QObject instead.
 */
#include "foundation/Scheduler.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QTest>
#include <memory>

namespace velmoran {
namespace {

using namespace std::chrono_literals;

TEST(FakeScheduler, RunsActionsWhenTheirTimeComesInDueOrder) {
    FakeScheduler scheduler;
    QStringList ran;
    ScheduledAction late = scheduler.after(3s, [&] { ran.append("late"); });
    ScheduledAction early = scheduler.after(1s, [&] { ran.append("early"); });
    ScheduledAction alsoEarly = scheduler.after(1s, [&] { ran.append("alsoEarly"); });

    scheduler.advance(999ms);
    EXPECT_TRUE(ran.isEmpty());
    scheduler.advance(1ms);
    EXPECT_EQ(ran, (QStringList{"early", "alsoEarly"}));
    EXPECT_FALSE(early.isPending());
    EXPECT_TRUE(late.isPending());
    scheduler.advance(5s);
    EXPECT_EQ(ran, (QStringList{"early", "alsoEarly", "late"}));
    // 999 ms + 1 ms + 5 s: the clock ends where the advances lead, not at the 3 s when the last
    // action ran.
    EXPECT_EQ(scheduler.now(), 6s);
}

TEST(FakeScheduler, ACancelledOrDroppedActionNeverRuns) {
    FakeScheduler scheduler;
    int runs = 0;
    ScheduledAction kept = scheduler.after(1s, [&] { ++runs; });
    kept.cancel();
    {
        ScheduledAction dropped = scheduler.after(1s, [&] { ++runs; });
    }
    EXPECT_EQ(scheduler.pendingCount(), 0);
    scheduler.advance(2s);
    EXPECT_EQ(runs, 0);
}

TEST(FakeScheduler, AnActionMayScheduleAnotherThatFallsDueInTheSameAdvance) {
    FakeScheduler scheduler;
    QStringList ran;
    // Declared outside the lambda because a handle local to it would be destroyed on return and
    // cancel the second action.
    ScheduledAction second;
    ScheduledAction first = scheduler.after(1s, [&] {
        ran.append(QStringLiteral("first at %1").arg(scheduler.now().count()));
        second = scheduler.after(
            1s, [&] { ran.append(QStringLiteral("second at %1").arg(scheduler.now().count())); });
    });
    scheduler.advance(5s);
    // During an action now() is its own due time, not the 5000 ms target, so the second falls due
    // at 1000 + 1000.
    EXPECT_EQ(ran, (QStringList{"first at 1000", "second at 2000"}));
}

TEST(FakeScheduler, AssigningAHandleCancelsTheOneItHeld) {
    FakeScheduler scheduler;
    int runs = 0;
    ScheduledAction handle = scheduler.after(1s, [&] { runs += 1; });
    handle = scheduler.after(1s, [&] { runs += 10; });
    scheduler.advance(1s);
    // The weights tell the outcomes apart: 1 for the old action alone, 11 for both.
    EXPECT_EQ(runs, 10);
}

TEST(SystemScheduler, RunsOnTheEventLoopAndItsClockGoesOn) {
    SystemScheduler scheduler;
    const std::chrono::milliseconds start = scheduler.now();
    bool ran = false;
    ScheduledAction action = scheduler.after(0ms, [&] { ran = true; });
    EXPECT_FALSE(ran);  // never inside after()
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 5000));
    EXPECT_GE(scheduler.now(), start);

    bool cancelledRan = false;
    ScheduledAction cancelled = scheduler.after(0ms, [&] { cancelledRan = true; });
    cancelled.cancel();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(cancelledRan);
}

TEST(FakeScheduler, AnActionTiedToAContextRunsOnlyWhileTheContextLives) {
    FakeScheduler scheduler;
    QObject kept;
    auto gone = std::make_unique<QObject>();
    QStringList ran;
    scheduler.runAfter(1s, &kept, [&] { ran.append("kept"); });
    scheduler.runAfter(1s, gone.get(), [&] { ran.append("gone"); });
    gone.reset();
    // Destroying the context removes its action at once, before time moves.
    EXPECT_EQ(scheduler.pendingCount(), 1);
    scheduler.advance(1s);
    EXPECT_EQ(ran, QStringList{"kept"});
    EXPECT_TRUE(kept.children().isEmpty());  // the handle went with the run
}

}  // namespace
}  // namespace velmoran
