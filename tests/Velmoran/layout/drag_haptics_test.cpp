// When a drag ticks: on a change of target, not on the first target after coming back over
// the grid, not while quiet, and at most once every 60 ms.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "layout/DragHaptics.h"

namespace velmoran {
namespace {

struct Step {
    std::optional<char> target;  // none: over no target
    double at = 0;               // seconds
    bool quiet = false;
};

struct Case {
    const char* name;
    std::optional<char> resetTo;
    std::vector<Step> steps;
    int ticks;
};

class DragHapticsTicks : public ::testing::TestWithParam<Case> {};

TEST_P(DragHapticsTicks, TickOnlyWhenDue) {
    const Case& c = GetParam();
    auto performer = std::make_shared<RecordingHapticPerformer>();
    double now = 0;
    DragHaptics haptics(performer, [&now] { return now; });
    haptics.reset(c.resetTo ? std::optional(DragTarget::of(*c.resetTo)) : std::nullopt);
    for (const Step& step : c.steps) {
        now = step.at;
        haptics.hapticTick(step.target ? std::optional(DragTarget::of(*step.target)) : std::nullopt,
                           step.quiet);
    }
    EXPECT_EQ(performer->ticks(), c.ticks);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DragHapticsTicks,
    ::testing::Values(
        // A at 0 ms ticks, B at 30 ms is recorded silently, C at 70 ms ticks.
        Case{"spacing", std::nullopt, {{'A', 0}, {'B', 0.03}, {'C', 0.07}}, 2},
        // Leaving marks outside; coming back (to A or to B) is silent.
        Case{"backSame", std::nullopt, {{'A', 0}, {std::nullopt, 1}, {'A', 2}}, 1},
        Case{"backOther", std::nullopt, {{'A', 0}, {std::nullopt, 1}, {'B', 2}}, 1},
        // Primed on A: staying is silent, B ticks.
        Case{"primedStay", 'A', {{'A', 0}}, 0}, Case{"primedMove", 'A', {{'A', 0}, {'B', 1}}, 1},
        // A quiet step records B: B again is silent, C ticks once 60 ms have passed.
        Case{"quietRecords", 'A', {{'B', 0, true}, {'B', 1}, {'C', 2}}, 1},
        Case{"quietThenSoon", std::nullopt, {{'A', 0}, {'B', 0.01, true}, {'C', 0.05}}, 1}),
    [](const auto& row) { return row.param.name; });

TEST(DragTarget, SameTypeAndValue) {
    EXPECT_EQ(DragTarget::of(1), DragTarget::of(1));
    EXPECT_FALSE(DragTarget::of(1) == DragTarget::of(2));
    // 1 as an int and as a long are different targets.
    EXPECT_FALSE(DragTarget::of(1) == DragTarget::of(1L));
}

TEST(DragHapticsReset, ForgetsEverything) {
    auto performer = std::make_shared<RecordingHapticPerformer>();
    DragHaptics haptics(performer, [] { return 5.0; });
    haptics.hapticTick(DragTarget::of('A'), false);
    haptics.hapticTick(std::nullopt, false);
    haptics.reset();
    EXPECT_FALSE(haptics.last);
    EXPECT_FALSE(haptics.lastFired);
    EXPECT_FALSE(haptics.outside);
}

}  // namespace
}  // namespace velmoran
