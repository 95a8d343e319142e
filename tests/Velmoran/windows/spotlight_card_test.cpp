/*
 * Checks the sums that size the spotlight card and place its completion list, then the timer that
 * asks for the window to close after a save. Time moves only when a test advances the fake
 * scheduler, so limits can be checked to the millisecond.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "windows/SpotlightCard.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;

// Expected is 60 for the row, plus the preview, plus whatever part of extra exceeds 66. With 180
// and 203 that is 60 + 180 + 137 = 377; a negative extra adds nothing.
TEST(SpotlightCard, HeightIsTheSectionTheRowAndTheOverflow) {
    struct Case {
        qreal preview;
        qreal extra;
        qreal expected;
    };
    const std::vector<Case> cases{
        {0, 0, 60},             // the bare input row
        {180, 0, 240},          // a preview of natural height 180
        {180, 203, 240 + 137},  // the time-piece picker spills 137 below the card
        {180, 66, 240},         // 66 or less fits the card
        {180, 103, 240 + 37},   // the calendar choices on two calendars: 34 × 2 + 35
        {180, -5, 240},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spotlightCardHeight(c.preview, c.extra), c.expected)
            << c.preview << " " << c.extra;
    }
}

// The list sits 51 right of the hash, up to 398: 347 + 51 lands exactly on the limit, and 900 is
// held there.
TEST(SpotlightCard, CompletionListFollowsTheHashButStopsAt398) {
    EXPECT_EQ(spotlightCompletionX(0), 51);
    EXPECT_EQ(spotlightCompletionX(120.5), 171.5);
    EXPECT_EQ(spotlightCompletionX(347), 398);
    EXPECT_EQ(spotlightCompletionX(900), 398);
}

class SpotlightAutoCloseTest : public ::testing::Test {
protected:
    // On a second save the line is already shown, so the new token is what restarts the wait.
    void save() {
        close.setResultToken(close.resultToken() + 1);
        close.setLineShown(true);
    }

    FakeScheduler scheduler;
    QStringList requests;
    // Declared last, as it uses the scheduler and its callback writes to requests.
    SpotlightAutoClose close{scheduler, [this](const QString& why) { requests << why; }};
};

TEST_F(SpotlightAutoCloseTest, ClosesWithSavedAfterTwoSeconds) {
    save();
    scheduler.advance(1999ms);
    EXPECT_TRUE(requests.isEmpty());
    scheduler.advance(1ms);
    EXPECT_EQ(requests, QStringList{"saved"});
}

// The wait ends at 2 s, but hovering puts the close off to checks 200 ms apart. One falls at 5 s,
// still hovered, so the next comes at 5.2 s: 199 ms after the pointer leaves nothing has happened,
// and 1 ms later it closes.
TEST_F(SpotlightAutoCloseTest, WaitsWhileHoveredAndClosesAtTheFirstCheckAfter) {
    save();
    close.setHovering(true);
    scheduler.advance(5s);
    EXPECT_TRUE(requests.isEmpty());
    close.setHovering(false);
    scheduler.advance(199ms);
    EXPECT_TRUE(requests.isEmpty());
    scheduler.advance(1ms);
    EXPECT_EQ(requests, QStringList{"saved"});
}

// The first save would close at 2 s. The second, at 1.5 s, moves that to 3.5 s, so nothing is
// asked for at 3 s.
TEST_F(SpotlightAutoCloseTest, ASecondSaveRestartsTheWait) {
    save();
    scheduler.advance(1500ms);
    save();
    scheduler.advance(1500ms);
    EXPECT_TRUE(requests.isEmpty());
    scheduler.advance(500ms);
    EXPECT_EQ(requests, QStringList{"saved"});
}

// Hiding the line drops the wait altogether rather than pausing it.
TEST_F(SpotlightAutoCloseTest, ALineThatLeavesKeepsTheWindowOpen) {
    save();
    scheduler.advance(1s);
    close.setLineShown(false);
    scheduler.advance(5s);
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_FALSE(close.isWaiting());
}

// With an empty callback no wait is started, so there is nothing to call when the time is up.
TEST(SpotlightAutoCloseWithoutRequest, DoesNothing) {
    FakeScheduler scheduler;
    SpotlightAutoClose close{scheduler, {}};
    close.setResultToken(1);
    close.setLineShown(true);
    scheduler.advance(3s);
    EXPECT_FALSE(close.isWaiting());
}

}  // namespace
}  // namespace velmoran
