/*
 * Checks both halves of takeOverMenuBar: whether the panel closes, and which typed line it returns
 * for the floating input. The state is passed as a pointer that may be null.
 */
#include <gtest/gtest.h>

#include "TestAppState.h"
#include "app/AppWindows.h"
#include "input/InputSession.h"
#include "windows/PanelController.h"

namespace velmoran {
namespace {

class TakeOverMenuBar : public ::testing::Test {
protected:
    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state = services.make(AppClock());
    PanelController panel{services.preferences, state->panelLink(), services.scheduler};
};

TEST_F(TakeOverMenuBar, AnOpenPanelClosesAndHandsOverItsLine) {
    // The line goes into the state's input before the panel opens, so opening must not clear it.
    state->panelInput().textChanged(QStringLiteral("금요일 3시 회의"), 9, false);
    panel.openPanel();
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(takeOverMenuBar(panel, state.get()), QStringLiteral("금요일 3시 회의"));
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(TakeOverMenuBar, APinnedOrHiddenPanelStaysAndHandsOverNothing) {
    // First the panel is hidden, then open but pinned; both give no line, and the pinned one stays
    // visible.
    EXPECT_EQ(takeOverMenuBar(panel, state.get()), std::nullopt);
    panel.openPanel();
    state->setPinned(true, QStringLiteral("button"));
    EXPECT_EQ(takeOverMenuBar(panel, state.get()), std::nullopt);
    EXPECT_TRUE(panel.isVisible()) << "the floating input opens empty beside it";
}

TEST_F(TakeOverMenuBar, WithTheStateGoneThePanelStillCloses) {
    panel.openPanel();
    EXPECT_EQ(takeOverMenuBar(panel, nullptr), std::nullopt);
    EXPECT_FALSE(panel.isVisible());
}

}  // namespace
}  // namespace velmoran
