// The week card's drags: the router's steps to the application and its edge loop on fake
// time, and where a pointer of the card lands.
#include <gtest/gtest.h>

#include "FakeWeekApp.h"
#include "views/week/WeekDragRouter.h"
#include "views/week/WeekViewRules.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;
using Step = testsupport::FakeWeekApp::CreateStep;

TEST(WeekDropZone, APointLandsOnTheTimelineTheAllDayRowOrNowhere) {
    const WeekGeometry geometry{600, 100, 44};
    // Columns start at card x 46 + 101 × day; the timeline shows content 200 to 600.
    const WeekDragPlace place{geometry, true, 100, 36, 62, 200, 400};
    const struct {
        QPointF point;
        WeekDropZone expected;
    } cases[] = {
        {{46, 100}, WeekDropZone::timeline(0, 200)},
        {{147 + 50, 499.5}, WeekDropZone::timeline(1, 599.5)},
        {{46, 500}, WeekDropZone::outside()},  // the viewport's bottom line
        {{46, 36}, WeekDropZone::allDay(0)},
        {{46 + 6 * 101, 61}, WeekDropZone::allDay(6)},
        {{46, 62}, WeekDropZone::outside()},   // the row's bottom
        {{46, 80}, WeekDropZone::outside()},   // the spacer between the rows
        {{45, 300}, WeekDropZone::outside()},  // the gutter
        {{46 + 7 * 101, 300}, WeekDropZone::outside()},
        {{46, std::nan("")}, WeekDropZone::outside()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(weekDropZone(c.point, place), c.expected) << c.point.x() << ", " << c.point.y();
    }
    // The twelve-hour gutter is 8 points wider.
    const WeekDragPlace twelve{geometry, false, 100, 36, 62, 200, 400};
    EXPECT_EQ(weekDropZone({53, 300}, twelve), WeekDropZone::outside());
    EXPECT_EQ(weekDropZone({54, 300}, twelve), WeekDropZone::timeline(0, 400));
}

// A router over the fake application, a 400-point viewport scrolled to 200, and a
// timeline that follows the router's scroll requests as the card's does.
class WeekDragRouting : public ::testing::Test {
protected:
    WeekDragRouting() {
        // No minute ticks: the scheduler holds only the loop's.
        app.facts.shown = false;
        week.refresh();
        week.setCardWidth(602);
        scroll.setViewportHeight(400);
        scroll.setVisibleTop(200);
        router.setWeek(&week);
        router.setScrollState(&scroll);
        QObject::connect(&router, &WeekDragRouter::scrollRequested, &scroll, [this](double top) {
            scrolls.push_back(top);
            scroll.setVisibleTop(top);
        });
    }

    testsupport::FakeWeekApp app;
    WeekViewState week{app.sources(), app};
    WeekScrollState scroll;
    WeekDragRouter router;
    std::vector<double> scrolls;
};

TEST_F(WeekDragRouting, ACreateStepAwayFromTheEdgesGoesOutAloneAndItsEndOnce) {
    router.createDragChanged(2, 300, 400);
    EXPECT_EQ(app.createSteps, (std::vector<Step>{{2, false, 300, 400}}));
    EXPECT_FALSE(router.autoScrolling());
    EXPECT_EQ(app.scheduler.pendingCount(), 0);
    router.createDragEnded();
    EXPECT_EQ(app.createEnds, 1);
    router.createDoubleClicked(4, 512);
    EXPECT_EQ(app.quickAdds, (std::vector<std::pair<int, double>>{{4, 512}}));
}

TEST_F(WeekDragRouting, NearTheBottomTheTimelineScrollsAndTheRangeFollowsIt) {
    // 10 points above the viewport's bottom: +210 points a second.
    router.createDragChanged(2, 300, 590);
    ASSERT_TRUE(router.autoScrolling());
    app.advance(0ms);  // the first tick, at once: nothing scrolled
    ASSERT_EQ(scrolls, std::vector<double>{200});
    app.advance(16ms);
    ASSERT_EQ(scrolls.size(), 2u);
    EXPECT_NEAR(scrolls[1], 200 + 210 * 0.016, 1e-9);
    ASSERT_EQ(app.createSteps.size(), 3u);
    EXPECT_EQ(app.createSteps[0], (Step{2, false, 300, 590}));
    EXPECT_EQ(app.createSteps[2], (Step{2, true, 300, scrolls[1] + 390}));
    // Each tick scrolls by the time it measured.
    app.advance(48ms);
    EXPECT_NEAR(scroll.visibleTop(), 200 + 210 * 0.064, 1e-9);

    // More steps while it runs start no second loop, and are silent.
    router.createDragChanged(2, 300, 595);
    router.createDragChanged(2, 300, 596);
    EXPECT_EQ(app.scheduler.pendingCount(), 1);
    EXPECT_TRUE(app.createSteps.back().silent);
    router.createDragEnded();
    EXPECT_FALSE(router.autoScrolling());
    EXPECT_EQ(app.scheduler.pendingCount(), 0);
    EXPECT_EQ(app.createEnds, 1);
}

TEST_F(WeekDragRouting, TheLoopEndsOnceThePointerLeavesTheEdgeAndStopsAtTheTop) {
    scroll.setVisibleTop(0);
    router.createDragChanged(0, 100, 12);  // −180 points a second, already at the top
    app.advance(0ms);
    for (int i = 0; i < 4; ++i) app.advance(16ms);
    EXPECT_EQ(scrolls, std::vector<double>(5, 0.0));
    EXPECT_EQ(app.createSteps.size(), 6u);
    EXPECT_EQ(app.createSteps.back(), (Step{0, true, 100, 12}));
    router.createDragChanged(0, 100, 200);
    app.advance(16ms);
    EXPECT_FALSE(router.autoScrolling());
    EXPECT_EQ(app.scheduler.pendingCount(), 0);
}

TEST_F(WeekDragRouting, WithoutLeaveToCreateTheEdgeStillScrollsButNothingIsSent) {
    app.createAllowed = false;
    router.createDragChanged(1, 300, 595);
    app.advance(0ms);
    app.advance(100ms);
    EXPECT_GT(scroll.visibleTop(), 200);
    EXPECT_TRUE(app.createSteps.empty());
    router.createDragEnded();
    EXPECT_EQ(app.createEnds, 1);
}

TEST_F(WeekDragRouting, ADragBegunAgainWithinATickRunsOneLoop) {
    router.createDragChanged(1, 300, 595);
    router.createDragEnded();
    router.createDragChanged(1, 300, 595);
    EXPECT_EQ(app.scheduler.pendingCount(), 1);
    app.advance(0ms);
    app.advance(16ms);
    EXPECT_EQ(scrolls.size(), 2u);
    EXPECT_EQ(app.scheduler.pendingCount(), 1);
}

}  // namespace
}  // namespace velmoran
