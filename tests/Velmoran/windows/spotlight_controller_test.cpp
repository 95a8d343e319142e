/*
 * Checks the spotlight window in two layers: the geometry functions by plain numbers, then the
 * controller that opens, sizes and closes a real panel with them. The fake hooks record in order
 * what the controller asks of the app, and the captured log shows the reason for each close.
 * Height reports from the content do not resize the panel at once but go through the scheduler, so
 * a test reports a height, advances the fake clock and compares the frame. Pointer position, main
 * screen and reduced motion are replaceable functions on the controller.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalSpy>

#include "CapturingLogSink.h"
#include "FakeSpotlightAppHooks.h"
#include "windows/SpotlightController.h"
#include "windows/SpotlightGeometry.h"
#include "windows/SpotlightPanel.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;
using testsupport::FakeSpotlightAppHooks;

// The second screen starts above the first, at y = -200, so negative coordinates can be on a
// screen. QRectF::contains counts both edges as inside, so by itself it would give x = 1440 to the
// first screen too. A point on no screen gives no index; the controller then turns to the main
// screen.
TEST(SpotlightGeometry, PicksTheScreenUnderThePointerOrNone) {
    const QList<QRectF> screens{{0, 0, 1440, 900}, {1440, -200, 2560, 1440}};
    EXPECT_EQ(spotlightScreenIndex({2000, 100}, screens), 1);
    EXPECT_EQ(spotlightScreenIndex({10, 10}, screens), 0);
    // The shared edge belongs to the screen on its right.
    EXPECT_EQ(spotlightScreenIndex({1440, 10}, screens), 1);
    EXPECT_EQ(spotlightScreenIndex({-5, 10}, screens), std::nullopt);
}

// A fifth of 1400 is 280, so the card's top is at -170 + 280 = 110. The screen's centre is x =
// 1440 + 1280 = 2720; the card starts 300 left of it and the window another 52, at 2368. The
// window is 600 + 2 × 52 = 704 wide and 60 + 32 + 80 = 172 high.
TEST(SpotlightGeometry, CardSitsAFifthDownCentredOnTheSecondScreen) {
    const QRectF visible(1440, -170, 2560, 1400);  // below a top bar of 30
    const qreal top = spotlightTop(visible);
    EXPECT_DOUBLE_EQ(top, -170 + 280);
    const QRectF frame = spotlightWindowFrame(60, top, visible);
    // The card: 600 wide, centred; the window adds 52 each side, 32 above and 80 below.
    EXPECT_EQ(frame, QRectF(1440 + 1280 - 300 - 52, top - 32, 704, 60 + 112));
}

// Only the card is cut, to 640; the margins of 112 come on top, giving 752. A card of 639 still
// fits and keeps its height.
TEST(SpotlightGeometry, ACardTallerThanTheRoomIsCutToIt) {
    const QRectF visible(0, 0, 1000, 800);
    const qreal top = spotlightTop(visible);  // 160: 640 of room below
    EXPECT_EQ(spotlightWindowFrame(5000, top, visible).height(), 640 + 112);
    EXPECT_EQ(spotlightWindowFrame(639, top, visible).height(), 639 + 112);
}

class SpotlightControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen = QGuiApplication::primaryScreen();
        ASSERT_NE(screen, nullptr);
        // The pointer is fixed at the middle of the primary screen, so the result does not depend
        // on where the real one is.
        controller.pointerPosition = [this] { return QPointF(screen->geometry().center()); };
        controller.reduceMotion = [this] { return reduceMotion; };
    }

    // The frame the panel should have for a card of this height, from the same functions the
    // geometry tests check by number. It starts from the available area, without bars and docks,
    // and rounds to whole pixels as a window's geometry needs.
    QRect frameFor(qreal cardHeight) const {
        const QRectF visible(screen->availableGeometry());
        return spotlightWindowFrame(cardHeight, spotlightTop(visible), visible).toRect();
    }

    void press(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, text);
        QGuiApplication::sendEvent(&controller.panel(), &event);
    }

    QScreen* screen = nullptr;
    // The controller's lambda reads this at each call, so a test can switch it after the
    // controller is made.
    bool reduceMotion = false;
    FakeSpotlightAppHooks state;
    FakeScheduler scheduler;
    // Declared after the state and the scheduler it is given, so it is destroyed before them.
    SpotlightController controller{state, scheduler};
};

// The session is cleared before it is prepared and focused, and a first open has the height of the
// bare input row, 60.
TEST_F(SpotlightControllerTest, OpensOnThePointersScreenWithAClearedSession) {
    testsupport::ScopedLogCapture log;
    controller.openSpotlight(std::nullopt);
    EXPECT_TRUE(controller.isVisible());
    EXPECT_EQ(controller.panel().geometry(), frameFor(60));
    EXPECT_EQ(controller.panel().objectName(), u"spotlight-window");
    EXPECT_EQ(state.steps, (QStringList{"clear", "prepare", "focus"}));
    EXPECT_TRUE(log.messages().contains(u"spotlight open carried=false"));
}

// A pointer off every screen falls back to the main screen. With no main screen either, the open
// gives up before touching the session, so no step is recorded. The steps are emptied in between
// because the first open and its close leave their own.
TEST_F(SpotlightControllerTest, WithoutAPointerScreenTheMainScreenIsUsed) {
    controller.pointerPosition = [] { return QPointF(-100000, -100000); };
    controller.openSpotlight(std::nullopt);
    EXPECT_EQ(controller.panel().geometry(), frameFor(60));
    controller.closeSpotlight(QStringLiteral("esc"));
    controller.mainScreen = [] { return nullptr; };
    state.steps.clear();
    controller.openSpotlight(std::nullopt);
    EXPECT_FALSE(controller.isVisible());
    EXPECT_TRUE(state.steps.isEmpty());
}

// The clear must come first, or it would wipe the text just carried over. Only the first two steps
// are compared, as the usual opening steps follow them. An empty string counts the same as no
// text: no replace step is made for it.
TEST_F(SpotlightControllerTest, CarriedTextGoesToTheSessionAfterTheClear) {
    testsupport::ScopedLogCapture log;
    controller.takeOverMenuBar = [] { return std::optional(QStringLiteral("첫 줄\n둘째\n셋째")); };
    controller.toggleFromHotKey();
    EXPECT_EQ(state.steps.mid(0, 2), (QStringList{"clear", "replace:첫 줄\n둘째\n셋째"}));
    EXPECT_TRUE(log.messages().contains(u"spotlight open carried=true"));
    // An empty carried text carries nothing.
    controller.closeSpotlight(QStringLiteral("esc"));
    state.steps.clear();
    controller.openSpotlight(QString());
    EXPECT_FALSE(state.steps.join(u',').contains(u"replace"));
}

// One entry point does both: it opens a hidden window and closes a visible one. The close clears
// the session as its last step.
TEST_F(SpotlightControllerTest, TheHotKeyOpensThenClosesWithHotkey) {
    testsupport::ScopedLogCapture log;
    controller.toggleFromHotKey();
    EXPECT_TRUE(controller.isVisible());
    controller.toggleFromHotKey();
    EXPECT_FALSE(controller.isVisible());
    EXPECT_TRUE(log.messages().contains(u"spotlight close reason=hotkey"));
    EXPECT_EQ(state.steps.last(), u"clear");
}

// The close returns before it logs or clears, so a late or doubled request leaves no trace.
TEST_F(SpotlightControllerTest, ClosingAHiddenWindowDoesNothing) {
    testsupport::ScopedLogCapture log;
    controller.closeSpotlight(QStringLiteral("esc"));
    EXPECT_TRUE(log.messages().isEmpty());
    EXPECT_TRUE(state.steps.isEmpty());
}

// Closes that come from a click outside or a lost keyboard are skipped and logged while an access
// request runs. A close for another reason, here saved, still goes through. The log capture starts
// after the open, so the list can be compared whole.
TEST_F(SpotlightControllerTest, DuringAnAccessRequestAutomaticClosesAreSkipped) {
    controller.openSpotlight(std::nullopt);
    state.accessRequestRunning = true;
    testsupport::ScopedLogCapture log;
    controller.closeSpotlight(QStringLiteral("outsideClick"));
    controller.windowDidResignKey();
    EXPECT_TRUE(controller.isVisible());
    EXPECT_EQ(log.messages(),
              (QStringList{"spotlight close skipped reason=outsideClick awaitingPermission",
                           "spotlight close skipped reason=resignKey awaitingPermission"}));
    controller.closeSpotlight(QStringLiteral("saved"));
    EXPECT_FALSE(controller.isVisible());
}

TEST_F(SpotlightControllerTest, LosingTheKeyboardClosesWithResignKey) {
    testsupport::ScopedLogCapture log;
    controller.openSpotlight(std::nullopt);
    controller.windowDidResignKey();
    EXPECT_FALSE(controller.isVisible());
    EXPECT_TRUE(log.messages().contains(u"spotlight close reason=resignKey"));
}

// The key is handed to the state, as the recorded step shows, and the window has closed with
// reason esc by the time press() returns.
TEST_F(SpotlightControllerTest, EscapeLeftToTheWindowGoesToTheSessionWhichClosesWithEsc) {
    testsupport::ScopedLogCapture log;
    controller.openSpotlight(std::nullopt);
    press(Qt::Key_Escape, Qt::NoModifier, 9, QString());
    EXPECT_TRUE(state.steps.contains(u"escape"));
    EXPECT_FALSE(controller.isVisible());
    EXPECT_TRUE(log.messages().contains(u"spotlight close reason=esc"));
}

// The hook set here does the closing, which is why the logged reason is openSettings. The first
// press differs only by Shift and the text it gives, and must not count as the shortcut.
TEST_F(SpotlightControllerTest, CtrlCommaOpensSettingsAndCtrlShiftCommaDoesNot) {
    state.onOpenSettings = [this] { controller.closeSpotlight(QStringLiteral("openSettings")); };
    controller.openSpotlight(std::nullopt);
    press(Qt::Key_Comma, Qt::ControlModifier | Qt::ShiftModifier, 59, QStringLiteral("<"));
    EXPECT_TRUE(controller.isVisible());
    EXPECT_FALSE(state.steps.contains(u"settings:commandComma"));
    testsupport::ScopedLogCapture log;
    press(Qt::Key_Comma, Qt::ControlModifier, 59, QStringLiteral(","));
    EXPECT_TRUE(state.steps.contains(u"settings:commandComma"));
    EXPECT_FALSE(controller.isVisible());
    EXPECT_TRUE(log.messages().contains(u"spotlight close reason=openSettings"));
}

// The same plain x is sent twice: without a search detail on show it is not offered to the detail,
// and with one it is.
TEST_F(SpotlightControllerTest, CtrlOAsksTheStateAndDetailKeysGoFirstOnlyWithASearchDetail) {
    controller.openSpotlight(std::nullopt);
    press(Qt::Key_O, Qt::ControlModifier, 32, QStringLiteral("o"));
    EXPECT_TRUE(state.steps.contains(u"calendarApp"));
    press(Qt::Key_X, Qt::NoModifier, 53, QStringLiteral("x"));
    EXPECT_FALSE(state.steps.contains(u"detailKey:x"));
    state.showsDetail = true;
    press(Qt::Key_X, Qt::NoModifier, 53, QStringLiteral("x"));
    EXPECT_TRUE(state.steps.contains(u"detailKey:x"));
}

// A report only schedules the growth, so the frame is unchanged until the scheduler runs;
// advancing by 0 ms runs what is already due.
TEST_F(SpotlightControllerTest, ATallerCardGrowsAtTheNextTurn) {
    controller.openSpotlight(std::nullopt);
    controller.setSpotlightContentHeight(240);
    EXPECT_EQ(controller.panel().geometry(), frameFor(60));
    scheduler.advance(0ms);
    EXPECT_EQ(controller.panel().geometry(), frameFor(240));
}

// Growth is immediate so that content is not cut off, while a shrink waits 400 ms. In the second
// half a shrink to 80 is pending when 100, the height already laid out, is reported; that drops
// the shrink, or the frame would be at 80 after the last second.
TEST_F(SpotlightControllerTest, AShorterCardShrinks400msLaterUnlessATallerOneComes) {
    controller.openSpotlight(std::nullopt);
    controller.setSpotlightContentHeight(240);
    scheduler.advance(0ms);
    controller.setSpotlightContentHeight(100);
    scheduler.advance(399ms);
    EXPECT_EQ(controller.panel().geometry(), frameFor(240));
    scheduler.advance(1ms);
    EXPECT_EQ(controller.panel().geometry(), frameFor(100));

    controller.setSpotlightContentHeight(80);
    scheduler.advance(200ms);
    controller.setSpotlightContentHeight(100);  // at least the laid-out height: no shrink
    scheduler.advance(0ms);
    EXPECT_EQ(controller.panel().geometry(), frameFor(100));
    scheduler.advance(1s);
    EXPECT_EQ(controller.panel().geometry(), frameFor(100));
}

// The reports run from 399 down to 300, 10 ms apart, and so last a full second. No change in that
// time shows that each report starts the 400 ms over. The pause after the last one then brings a
// single change, straight to 300.
TEST_F(SpotlightControllerTest, AHundredShrinkingReportsCostOneFrameChange) {
    controller.openSpotlight(std::nullopt);
    controller.setSpotlightContentHeight(400);
    scheduler.advance(0ms);
    // Delivers events left from the growth to 400 before the spy starts, so they are not counted.
    QCoreApplication::processEvents();
    QSignalSpy heights(&controller.panel(), &QWindow::heightChanged);
    for (int i = 0; i < 100; ++i) {
        controller.setSpotlightContentHeight(399 - i);
        scheduler.advance(10ms);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(heights.count(), 0);
    scheduler.advance(400ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(heights.count(), 1);
    EXPECT_EQ(controller.panel().geometry(), frameFor(300));
}

// The 400 ms wait falls away with reduced motion, and a shrink takes the same next turn as a
// growth.
TEST_F(SpotlightControllerTest, WithReducedMotionAShorterCardShrinksAtTheNextTurn) {
    reduceMotion = true;
    controller.openSpotlight(std::nullopt);
    controller.setSpotlightContentHeight(240);
    scheduler.advance(0ms);
    controller.setSpotlightContentHeight(60);
    scheduler.advance(0ms);
    EXPECT_EQ(controller.panel().geometry(), frameFor(60));
}

// A report while hidden is remembered but leaves the frame alone, even after a second. The next
// open uses the remembered 300 and does not go back to 60.
TEST_F(SpotlightControllerTest, ReportsWhileHiddenAreLaidOutAtTheNextOpen) {
    controller.openSpotlight(std::nullopt);
    controller.closeSpotlight(QStringLiteral("esc"));
    const QRect before = controller.panel().geometry();
    controller.setSpotlightContentHeight(300);
    scheduler.advance(1s);
    EXPECT_EQ(controller.panel().geometry(), before);
    controller.openSpotlight(std::nullopt);
    EXPECT_EQ(controller.panel().geometry(), frameFor(300));
}

}  // namespace
}  // namespace velmoran
