/*
 * Checks the ways a user moves between months: scrolling, the month and year picker, month
 * arithmetic with its labels, and holding at an edge until the month turns. Wheel events are first
 * reduced to samples of phase, deltas and seconds, and the decider then turns a sequence of such
 * values into at most one page per gesture or burst. Edge paging runs on a fake scheduler, so time
 * moves only when a test advances it and deadlines can be checked to the millisecond.
 */
#include <gtest/gtest.h>

#include <QWheelEvent>
#include <chrono>

#include "foundation/Scheduler.h"
#include "layout/MonthEdgeTimer.h"
#include "layout/MonthKey.h"
#include "layout/MonthKeyNav.h"
#include "layout/SpokenTitle.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;
using Phase = ScrollSample::Phase;
using Decision = MonthScrollDecision;

// ---- scroll paging ----

struct Step {
    // Fields are ordered for the tables below: phase and vertical travel come first because each
    // row gives them, and the rarely used ones follow with defaults.
    Phase phase;
    double deltaY;
    // In seconds. It matters for wheel notches, which have no phase and are grouped by the time
    // between them.
    double time = 0;
    bool allowed = true;
    bool momentum = false;
    double deltaX = 0;
};

std::vector<Decision> run(const std::vector<Step>& steps) {
    // One decider serves the whole sequence, because accumulated travel and the time of the last
    // notch carry from step to step. A new one per call keeps the cases independent.
    MonthScrollDecider decider;
    std::vector<Decision> out;
    for (const Step& s : steps) {
        out.push_back(decider.decide(s.phase, s.momentum, s.allowed, s.deltaX, s.deltaY, s.time));
    }
    return out;
}

// Positive vertical travel goes to the previous month and negative to the next. Notches without a
// phase page once per burst, and a burst lasts while each notch follows the one before it by less
// than 0.25 s. That is why the notch at 0.4 s does nothing, though it is 0.4 s after the one that
// paged. A change of direction starts a new burst at once.
TEST(MonthScrollDecider, PagesOncePerGestureOrBurst) {
    const auto N = Decision::none;
    const auto P = Decision::previous;
    const auto X = Decision::next;
    // Gestures with phases add up their travel and page once the sum exceeds 40: 15 + 15 + 15 = 45
    // pages on the third step, while 20 + 20 does not. A mostly horizontal step is left out, so
    // the diagonal case ends at 30 + 5 = 35. May-begin and stationary steps add nothing either,
    // leaving 30 + 11 = 41. A refusal spends the gesture until it ends; the next one starts from
    // zero, and its first step of 50 pages immediately.
    const struct {
        const char* name;
        std::vector<Step> steps;
        // Holds one decision for each step, so it must be as long as the list of steps.
        std::vector<Decision> expected;
    } cases[] = {
        {"notches 0.2 s apart page once",
         {{Phase::none, -120, 0}, {Phase::none, -120, 0.2}, {Phase::none, -120, 0.4}},
         {X, N, N}},
        {"a notch 0.25 s later pages again",
         {{Phase::none, 120, 0}, {Phase::none, 120, 0.25}},
         {P, P}},
        {"the other direction pages at once",
         {{Phase::none, 120, 0}, {Phase::none, -120, 0.1}},
         {P, X}},
        {"a refused notch still extends the burst",
         {{Phase::none, -120, 0, false}, {Phase::none, -120, 0.1}},
         {N, N}},
        {"horizontal and empty notches are ignored",
         {{Phase::none, 10, 0, true, false, 30}, {Phase::none, 0, 0.5}},
         {N, N}},
        {"15, 15, 15 pages on the third step and never again",
         {{Phase::began, 15},
          {Phase::changed, 15},
          {Phase::changed, 15},
          {Phase::changed, 50},
          {Phase::ended, 0}},
         {N, N, P, N, N}},
        {"a gesture of exactly 40 does not page",
         {{Phase::began, 20}, {Phase::changed, 20}, {Phase::ended, 0}},
         {N, N, N}},
        {"downward travel pages forward", {{Phase::began, -30}, {Phase::changed, -11}}, {N, X}},
        {"a diagonal step adds nothing",
         {{Phase::began, 30}, {Phase::changed, 20, 0, true, false, 25}, {Phase::changed, 5}},
         {N, N, N}},
        {"momentum never pages",
         {{Phase::none, 100, 0, true, true}, {Phase::changed, 100, 0, true, true}},
         {N, N}},
        {"refused part-way, the gesture stays spent until it ends",
         {{Phase::began, 10},
          {Phase::changed, 10, 0, false},
          {Phase::changed, 50},
          {Phase::ended, 0},
          {Phase::began, 50}},
         {N, N, N, N, P}},
        {"a gesture begun while refused is spent",
         {{Phase::began, 50, 0, false}, {Phase::changed, 50}},
         {N, N}},
        {"may-begin and stationary change nothing",
         {{Phase::began, 30},
          {Phase::mayBegin, 100},
          {Phase::stationary, 100},
          {Phase::changed, 11}},
         {N, N, N, P}},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.steps), c.expected) << c.name;
}

ScrollSample sampleOf(Qt::ScrollPhase phase, QPoint pixels, QPoint angle, quint64 timestamp) {
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), pixels, angle, Qt::NoButton, Qt::NoModifier,
                      phase, false);
    // The timestamp is in milliseconds and is not a constructor argument, so it is set afterwards.
    event.setTimestamp(timestamp);
    return scrollPhase(event);
}

TEST(ScrollPhase, ReadsPhasesAndPrefersPixelDeltas) {
    const struct {
        Qt::ScrollPhase phase;
        Phase expected;
        bool momentum;
    } phases[] = {
        {Qt::NoScrollPhase, Phase::none, false},   {Qt::ScrollBegin, Phase::began, false},
        {Qt::ScrollUpdate, Phase::changed, false}, {Qt::ScrollEnd, Phase::ended, false},
        {Qt::ScrollMomentum, Phase::none, true},
    };
    for (const auto& c : phases) {
        // With no pixel delta the angle delta is used, and 2500 ms becomes 2.5 s.
        const ScrollSample sample = sampleOf(c.phase, {}, {0, 120}, 2500);
        EXPECT_EQ(sample.phase, c.expected) << c.phase;
        EXPECT_EQ(sample.momentum, c.momentum) << c.phase;
        EXPECT_EQ(sample.deltaY, 120);
        EXPECT_DOUBLE_EQ(sample.timestamp, 2.5);
    }
    // When both deltas are present the pixel one wins, so the result is -7 and not -56.
    const ScrollSample touchpad = sampleOf(Qt::ScrollUpdate, {3, -7}, {24, -56}, 0);
    EXPECT_EQ(touchpad.deltaX, 3);
    EXPECT_EQ(touchpad.deltaY, -7);
}

// ---- the picker ----

TEST(MonthPickerState, OpensOnTheViewedMonthWithinTheYearLimits) {
    // Years are held within 1900 to 2100, so 2150 opens at 2100 while the viewed month is kept.
    // The focus comes from the first key, 4, and not from the 3 of the second.
    const MonthPickerState state = MonthPickerState::opened({2150, 4}, {2026, 3}, true);
    EXPECT_EQ(state.year, 2100);
    EXPECT_EQ(state.focus, 4);
    EXPECT_TRUE(state.showsFocus);
    EXPECT_TRUE(state.openedByKeyboard);
    EXPECT_FALSE(state.showsYears);
    EXPECT_EQ(MonthPickerState::opened({1850, 1}, {2026, 3}, false).year, 1900);
}

TEST(MonthPickerState, ClampYearStepsWholePagesUntilTheEnds) {
    // One page is 12 years. A step is refused, leaving the year alone, when no page lies that way:
    // 2095 is already on the last page, which starts at 2092. From 2091 there is still one, so
    // 2091 + 12 = 2103 is accepted and cut to 2100. Zero pages counts as a successful step.
    const struct {
        int year, pages;
        bool stepped;
        int after;
    } cases[] = {
        {2095, 1, false, 2095},  {2085, 1, true, 2097},  {2091, 1, true, 2100},
        {1905, -1, false, 1905}, {1915, -1, true, 1903}, {1912, 0, true, 1912},
        {2000, 2, true, 2024},
    };
    for (const auto& c : cases) {
        // clampYear changes the state, so each case opens its own.
        MonthPickerState state = MonthPickerState::opened({c.year, 1}, {2026, 1}, false);
        EXPECT_EQ(state.clampYear(c.pages), c.stepped) << c.year << " by " << c.pages;
        EXPECT_EQ(state.year, c.after) << c.year << " by " << c.pages;
    }
}

TEST(MonthPickerState, YearPagesAndCellValues) {
    const auto page = [](int year) {
        return MonthPickerState::opened({year, 1}, {2026, 1}, false).yearPage();
    };
    // Pages are counted in twelves from 1900. 2026 is 126 years on, which is ten full pages and 6
    // years, so its page starts at 2020. The last page stops at the upper limit and has only nine
    // years.
    std::vector<int> last;
    for (int y = 2092; y <= 2100; ++y) last.push_back(y);
    EXPECT_EQ(page(2100), last);
    EXPECT_EQ(page(1900).front(), 1900);
    EXPECT_EQ(page(1900).back(), 1911);
    EXPECT_EQ(page(2026).front(), 2020);
    EXPECT_EQ(page(2026).size(), 12u);
    EXPECT_EQ(MonthPickerState::cellValue(true, true), QStringLiteral("선택됨, 이번 달"));
    EXPECT_EQ(MonthPickerState::cellValue(false, true), QStringLiteral("이번 달"));
    // A null QString compares equal to an empty one, so either satisfies this.
    EXPECT_EQ(MonthPickerState::cellValue(false, false), QString());
}

// ---- months, ranges, titles ----

TEST(MonthKey, AddsMonthsAcrossYearsBothWays) {
    // The last case goes below year 1 and treats 0 as an ordinary year: one month back from 1-1 is
    // 0-12, and twelve more give -1-12. Plain truncating division would go wrong there, since it
    // rounds negative values towards zero.
    const struct {
        MonthKey from;
        int n;
        MonthKey to;
    } cases[] = {
        {{2026, 1}, -1, {2025, 12}}, {{2025, 12}, 1, {2026, 1}}, {{2026, 3}, -15, {2024, 12}},
        {{2026, 3}, 0, {2026, 3}},   {{2026, 3}, 22, {2028, 1}}, {{1, 1}, -13, {-1, 12}},
    };
    for (const auto& c : cases) {
        const MonthKey got = c.from.adding(c.n);
        EXPECT_EQ(got, c.to) << c.from.year << "-" << c.from.month << " + " << c.n << " gave "
                             << got.year << "-" << got.month;
    }
}

TEST(MonthEdgeLabel, NamesTheYearOnlyWhenItChanges) {
    // A neighbouring month carries its year only when that differs from the shown one, which
    // happens before January and after December.
    const struct {
        MonthKey shown;
        const char* previous;
        const char* next;
    } cases[] = {
        {{2026, 3}, "‹ 2월", "4월 ›"},
        {{2026, 1}, "‹ 2025년 12월", "2월 ›"},
        {{2026, 12}, "‹ 11월", "2027년 1월 ›"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(label(MonthEdge::previous, c.shown), QString::fromUtf8(c.previous));
        EXPECT_EQ(label(MonthEdge::next, c.shown), QString::fromUtf8(c.next));
    }
}

TEST(MonthRange, OrdersItsDaysAndSpokenTitleNamesTheMonth) {
    const QDateTime a = QDateTime::fromSecsSinceEpoch(1000, QTimeZone::utc());
    const QDateTime b = QDateTime::fromSecsSinceEpoch(2000, QTimeZone::utc());
    EXPECT_EQ(MonthRange::ordered(b, a), (MonthRange{a, b}));
    EXPECT_EQ(MonthRange::ordered(a, b), (MonthRange{a, b}));
    // Filled in by hand without weeks, as the title needs just the year and month.
    MonthLayout march;
    march.year = 2026;
    march.month = 3;
    EXPECT_EQ(spokenTitle(march), QStringLiteral("2026년 3월"));
}

// ---- edge paging ----

class MonthEdgeTimerTest : public ::testing::Test {
protected:
    MonthEdgeTimerTest() {
        timer.onNavigate = [this](MonthEdge edge) { pages.emplace_back(clock.now(), edge); };
    }

    // The order of these members matters: the clock refers to the scheduler and the timer to the
    // clock, so each must be constructed before its user and outlive it.
    FakeScheduler scheduler;
    ContinuousMonthEdgeClock clock{scheduler};
    MonthEdgeTimer timer{clock};
    // Records when each page happened, on the fake clock that starts at zero for each test, and
    // towards which edge.
    std::vector<std::pair<std::chrono::milliseconds, MonthEdge>> pages;
};

TEST_F(MonthEdgeTimerTest, LeavingBeforeTheFirstDeadlinePagesNothing) {
    timer.set(MonthEdge::previous);
    scheduler.advance(500ms);
    timer.set(std::nullopt);
    scheduler.advance(3s);
    // The first deadline is at 600 ms, so leaving at 500 ms must cancel it. The pending count
    // shows that the wake-up was withdrawn and not merely ignored.
    EXPECT_TRUE(pages.empty());
    EXPECT_FALSE(timer.edge());
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(MonthEdgeTimerTest, RestingPagesAtTheDeadlinesEvenWhenSetAgainOnEveryMove) {
    timer.set(MonthEdge::next);
    for (int i = 0; i < 20; ++i) {
        scheduler.advance(100ms);
        // Setting the edge that is already active must not restart the count; otherwise a pointer
        // moving every 100 ms would never reach 600 ms.
        timer.set(MonthEdge::next);
    }
    using P = std::pair<std::chrono::milliseconds, MonthEdge>;
    EXPECT_EQ(pages, (std::vector<P>{{600ms, MonthEdge::next}, {1400ms, MonthEdge::next}}));
    // Pages come at 600 ms and then every 800 ms. The loop ended at 2000 ms, so this lands exactly
    // on the third deadline, 2200 ms, which must already fire.
    scheduler.advance(200ms);
    EXPECT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages.back().first, 2200ms);
}

TEST_F(MonthEdgeTimerTest, TheOtherEdgeRestartsTheCount) {
    timer.set(MonthEdge::previous);
    scheduler.advance(700ms);
    // A new edge waits the full first delay again: 700 + 600 = 1300 ms. The advance below ends at
    // 1400 ms, when the old edge would have paged a second time.
    timer.set(MonthEdge::next);
    scheduler.advance(700ms);
    using P = std::pair<std::chrono::milliseconds, MonthEdge>;
    EXPECT_EQ(pages, (std::vector<P>{{600ms, MonthEdge::previous}, {1300ms, MonthEdge::next}}));
}

TEST_F(MonthEdgeTimerTest, APageThatStopsTheTimerEndsTheCount) {
    timer.onNavigate = [this](MonthEdge edge) {
        pages.emplace_back(clock.now(), edge);
        // Stopping from inside the callback must hold after it returns, so the timer may not
        // schedule its next deadline regardless.
        timer.stop();
    };
    timer.set(MonthEdge::next);
    scheduler.advance(3s);
    EXPECT_EQ(pages.size(), 1u);
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(MonthEdgeTimerTest, ATimerThatIsGoneNeverWakes) {
    {
        // Destroyed at the end of this block with its 600 ms wake-up still due. Were that left in
        // the scheduler, the advance below would call into an object that no longer exists.
        MonthEdgeTimer shortLived(clock);
        shortLived.onNavigate = [this](MonthEdge edge) { pages.emplace_back(clock.now(), edge); };
        shortLived.set(MonthEdge::next);
    }
    scheduler.advance(2s);
    EXPECT_TRUE(pages.empty());
}

}  // namespace
}  // namespace velmoran
