// When a drag ticks: on a change of target, not on the first target after coming back over
// the grid, not while quiet, and at most once every 60 ms of the scheduler's monotonic time.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Scheduler.h"
#include "layout/DragHaptics.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;

struct Step {
    std::optional<char> target;  // none: over no target
    std::chrono::milliseconds at{0};
    bool quiet = false;
};

struct Case {
    const char* name;
    std::optional<char> resetTo;
    std::vector<Step> steps;
    std::string ticked;  // the targets of the steps that ticked, in order
};

std::optional<DragTarget> targetOf(std::optional<char> c) {
    if (!c) return std::nullopt;
    return DragTarget::of(*c);
}

class DragHapticsTicks : public ::testing::TestWithParam<Case> {};

TEST_P(DragHapticsTicks, TickOnlyWhenDue) {
    const Case& c = GetParam();
    auto performer = std::make_shared<platform::RecordingHapticPerformer>();
    FakeScheduler scheduler;
    scheduler.advance(5s);  // the clock does not start at a tick's zero
    const auto origin = scheduler.now();
    DragHaptics haptics(performer, DragHaptics::clockOf(scheduler));
    haptics.reset(targetOf(c.resetTo));
    std::string ticked;
    for (const Step& step : c.steps) {
        scheduler.advance(origin + step.at - scheduler.now());
        const int before = performer->ticks();
        haptics.hapticTick(targetOf(step.target), step.quiet);
        if (performer->ticks() > before) ticked += step.target.value_or('-');
    }
    EXPECT_EQ(ticked, c.ticked);
    // Every tick asks for the alignment pattern after the next drawn frame.
    for (const platform::HapticRequest& request : performer->requests()) {
        EXPECT_EQ(request, platform::dragTickRequest);
        EXPECT_EQ(request.pattern, platform::HapticPattern::alignment);
        EXPECT_EQ(request.time, platform::HapticPerformanceTime::drawCompleted);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DragHapticsTicks,
    ::testing::Values(
        // B at 30 ms falls within 60 ms of A's tick and is recorded silently; C at 70 ms ticks.
        Case{"spacing", std::nullopt, {{'A', 0ms}, {'B', 30ms}, {'C', 70ms}}, "AC"},
        // Leaving marks outside; coming back (to A or to B) is silent.
        Case{"backSame", std::nullopt, {{'A', 0ms}, {std::nullopt, 1s}, {'A', 2s}}, "A"},
        Case{"backOther", std::nullopt, {{'A', 0ms}, {std::nullopt, 1s}, {'B', 2s}}, "A"},
        // Back over the grid, the next change ticks again.
        Case{"backThenMove",
             std::nullopt,
             {{'A', 0ms}, {std::nullopt, 1s}, {'B', 2s}, {'C', 3s}},
             "AC"},
        // Reset with A: staying is silent, B ticks.
        Case{"primedStay", 'A', {{'A', 0ms}}, ""},
        Case{"primedMove", 'A', {{'A', 0ms}, {'B', 1s}}, "B"},
        // A quiet step records B: B again is silent, C ticks once 60 ms have passed.
        Case{"quietRecords", 'A', {{'B', 0ms, true}, {'B', 1s}, {'C', 2s}}, "C"},
        Case{"quietThenSoon", std::nullopt, {{'A', 0ms}, {'B', 10ms, true}, {'C', 50ms}}, "A"},
        // Repeating one target never ticks twice.
        Case{"same", std::nullopt, {{'A', 0ms}, {'A', 1s}, {'A', 2s}}, "A"}),
    [](const auto& row) { return row.param.name; });

TEST(DragTarget, SameTypeAndValue) {
    EXPECT_EQ(DragTarget::of(1), DragTarget::of(1));
    EXPECT_FALSE(DragTarget::of(1) == DragTarget::of(2));
    // 1 as an int and as a long are different targets.
    EXPECT_FALSE(DragTarget::of(1) == DragTarget::of(1L));
}

TEST(DragHapticsReset, ForgetsEverything) {
    auto performer = std::make_shared<platform::RecordingHapticPerformer>();
    FakeScheduler scheduler;
    DragHaptics haptics(performer, DragHaptics::clockOf(scheduler));
    haptics.hapticTick(DragTarget::of('A'), false);
    haptics.hapticTick(std::nullopt, false);
    haptics.reset();
    EXPECT_FALSE(haptics.last);
    EXPECT_FALSE(haptics.lastFired);
    EXPECT_FALSE(haptics.outside);
    // The spacing starts afresh: a tick right after the reset is not held back.
    haptics.hapticTick(DragTarget::of('B'), false);
    EXPECT_EQ(performer->ticks(), 2);
}

TEST(DragHapticsClock, DefaultsToTheSystemPerformerAndAMonotonicClock) {
    DragHaptics haptics;
    EXPECT_NE(dynamic_cast<platform::SystemHapticPerformer*>(haptics.performer.get()), nullptr);
    const double a = haptics.now();
    const double b = haptics.now();
    EXPECT_LE(a, b);
    // Playing nothing is all the system performer does on Linux; it must not fail.
    haptics.hapticTick(DragTarget::of(1), false);
    EXPECT_TRUE(haptics.lastFired);
}

}  // namespace
}  // namespace velmoran
