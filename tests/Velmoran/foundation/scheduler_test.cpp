#include "foundation/Scheduler.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <memory>

#include "FakeScheduler.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;

TEST(SystemScheduler, RunsOnALaterTurnAndNotAfterTheContextIsGone) {
    SystemScheduler scheduler;
    QObject context;
    auto gone = std::make_unique<QObject>();
    bool ran = false;
    bool ranForGone = false;
    scheduler.runAfter(0ms, &context, [&] { ran = true; });
    scheduler.runAfter(0ms, gone.get(), [&] { ranForGone = true; });
    gone.reset();
    EXPECT_FALSE(ran) << "not at once";
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(ranForGone);
    EXPECT_LE(scheduler.monotonicNow(), scheduler.monotonicNow());
}

TEST(FakeScheduler, RunsDueActionsInTimeOrderAsTimeAdvances) {
    testsupport::FakeScheduler scheduler;
    QObject context;
    std::vector<int> order;
    scheduler.runAfter(20ms, &context, [&] { order.push_back(2); });
    scheduler.runAfter(10ms, &context, [&] {
        order.push_back(1);
        scheduler.runAfter(5ms, &context, [&] { order.push_back(15); });
    });
    scheduler.runAfter(20ms, &context, [&] { order.push_back(3); });
    scheduler.advance(9ms);
    EXPECT_TRUE(order.empty());
    scheduler.advance(11ms);
    EXPECT_EQ(order, (std::vector<int>{1, 15, 2, 3}));
    EXPECT_EQ(scheduler.monotonicNow(), 20ms);
}

}  // namespace
}  // namespace velmoran
