/*
 * Tests the window around the onboarding model by sending key events to the window that the
 * controller makes and reading the effects from the model, the fake hooks and the controller's
 * visibility. Content is replaced by one bare item bearing the name used for key capture, so key
 * routing during a hotkey recording can be tried without the real view. A test must open the
 * window before it presses keys. Closing hides the window, and a later open shows the same one
 * again.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>

#include "CapturingLogSink.h"
#include "FakeWindowAppHooks.h"
#include "ScopedConfigHome.h"
#include "foundation/HotKeySettings.h"
#include "windows/OnboardingWindowController.h"

namespace velmoran {
namespace {

void settle() { QCoreApplication::processEvents(); }

class OnboardingWindowTest : public ::testing::Test {
protected:
    OnboardingWindowTest() {
        controller.openPanel = [this] { state.steps << QStringLiteral("openPanel"); };
        controller.makeContent = [this](OnboardingWindow& window, OnboardingModel&) {
            // Given as constructor argument, the content item becomes both visual and QObject
            // parent, so it deletes the recorder. The fixture's pointer does not own it and stays
            // null until content is made.
            recorder = new QQuickItem(window.contentItem());
            recorder->setObjectName(RecorderHostWindow::captureItemName);
            recorder->setSize({100, 30});
        };
    }

    // sendEvent delivers the key before it returns, so a test can read the model right after a
    // press without settling first.
    void press(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, text);
        QGuiApplication::sendEvent(controller.window(), &event);
    }
    void pressReturn(Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        press(Qt::Key_Return, modifiers, 36, QStringLiteral("\r"));
    }
    void pressBack() { press(Qt::Key_BracketLeft, Qt::ControlModifier, 34, QStringLiteral("[")); }

    // The order of these members matters: the controller is built from state, and model is a
    // reference into the controller. The config home comes first so that it is in place before
    // them and outlives them.
    testsupport::ScopedConfigHome home;
    testsupport::FakeWindowAppHooks state{QStringLiteral("onboarding.window")};
    OnboardingWindowController controller{state};
    OnboardingModel& model = controller.model();
    QQuickItem* recorder = nullptr;
};

TEST_F(OnboardingWindowTest, OpensOnWelcomeAndAnotherOpenOnlyBringsItForward) {
    testsupport::ScopedLogCapture log;
    controller.openOnboardingWindow(OnboardingModel::Via::firstRun);
    ASSERT_TRUE(controller.isVisible());
    EXPECT_EQ(controller.window()->objectName(), u"onboarding-window");
    EXPECT_EQ(controller.window()->size(), QSize(640, 480));
    EXPECT_EQ(log.messages(), QStringList{"onboarding open via=firstRun"});
    pressReturn();
    EXPECT_EQ(model.step(), OnboardingStep::howItWorks);
    state.lines.clear();
    // The controller must not hand this second open to the model, whose open() goes back to
    // welcome and journals again. The kept step and the empty journal show that it did not.
    controller.openOnboardingWindow(OnboardingModel::Via::statusMenu);
    EXPECT_EQ(model.step(), OnboardingStep::howItWorks);
    EXPECT_TRUE(state.lines.empty());
    EXPECT_EQ(log.messages().size(), 1);
}

TEST_F(OnboardingWindowTest, ReturnMovesOnShiftReturnDoesNotAndBackIsConsumed) {
    controller.openOnboardingWindow(OnboardingModel::Via::firstRun);
    // Welcome has no step before it, so the back shortcut, Ctrl with the left bracket, leaves the
    // step as it is.
    pressBack();
    EXPECT_EQ(model.step(), OnboardingStep::welcome);
    pressReturn(Qt::ShiftModifier);
    EXPECT_EQ(model.step(), OnboardingStep::welcome);
    pressReturn();
    pressReturn();
    EXPECT_EQ(model.step(), OnboardingStep::makeItYours);
    pressBack();
    EXPECT_EQ(model.step(), OnboardingStep::howItWorks);
}

TEST_F(OnboardingWindowTest, ThePrimaryKeyOnTheCalendarStepAsksForAccess) {
    controller.openOnboardingWindow(OnboardingModel::Via::firstRun);
    // This answers the read started by the open. The one started by going to the calendar step
    // stays pending; it began before the request, so it cannot override the request's answer.
    state.reads.answer(CalendarAuthorization::notDetermined);
    settle();
    model.go(OnboardingStep::calendar);
    pressReturn();
    EXPECT_TRUE(model.isRequesting());
    EXPECT_EQ(state.requests.pending.size(), 1u);
    state.requests.answer(CalendarAuthorization::fullAccess);
    settle();
    EXPECT_EQ(model.authorization(), CalendarAuthorization::fullAccess);
}

TEST_F(OnboardingWindowTest, EscapeOnlyEndsARecording) {
    controller.openOnboardingWindow(OnboardingModel::Via::firstRun);
    press(Qt::Key_Escape, Qt::NoModifier, 9, {});
    EXPECT_TRUE(controller.isVisible());
    // Recording alone is not enough for the test: the capture item must also hold the focus.
    // Return then belongs to the recorder, or choosing a hotkey would move the guide to its next
    // step.
    state.model.hotKeys()->beginHotKeyRecording(GlobalKeyTarget::input);
    recorder->forceActiveFocus();
    pressReturn();
    EXPECT_EQ(model.step(), OnboardingStep::welcome) << "keys go to the recorder";
    // With a recording running, Escape takes the focus from the recorder and the window stays. The
    // first Escape, with no recording, had nothing to end and did not close the window either.
    press(Qt::Key_Escape, Qt::NoModifier, 9, {});
    EXPECT_FALSE(recorder->hasActiveFocus());
    EXPECT_TRUE(controller.isVisible());
}

TEST_F(OnboardingWindowTest, TheCloseButtonHidesWithoutThePanelAndKeepsTheWindow) {
    controller.openOnboardingWindow(OnboardingModel::Via::firstRun);
    QWindow* window = controller.window();
    state.lines.clear();
    window->close();
    EXPECT_FALSE(controller.isVisible());
    ASSERT_EQ(state.kinds(), QStringList{"onboarding.close"});
    EXPECT_EQ(state.lines[0].value("why"), u"closeButton");
    EXPECT_FALSE(state.steps.contains(u"openPanel"));
    controller.openOnboardingWindow(OnboardingModel::Via::statusMenu);
    // The same pointer shows that closing only hid the window and that the next open did not build
    // another.
    EXPECT_EQ(controller.window(), window);
    EXPECT_TRUE(controller.isVisible());
}

TEST_F(OnboardingWindowTest, FinishAndLaterOpenThePanelSkipDoesNot) {
    controller.openOnboardingWindow(OnboardingModel::Via::firstRun);
    model.skip();
    EXPECT_FALSE(controller.isVisible());
    EXPECT_FALSE(state.steps.contains(u"openPanel"));
    for (const auto action : {OnboardingAction::later, OnboardingAction::openApp}) {
        controller.openOnboardingWindow(OnboardingModel::Via::firstRun);
        model.go(OnboardingStep::calendar);
        // Cleared after the open and the step change, so the list compared below holds just what
        // the action did. The window is opened anew in both passes because either action closes
        // it.
        state.steps.clear();
        model.perform(action);
        EXPECT_FALSE(controller.isVisible());
        EXPECT_EQ(state.steps, QStringList{"openPanel"});
    }
}

TEST_F(OnboardingWindowTest, OpenSettingsGoesToThePrivacyPage) {
    controller.openOnboardingWindow(OnboardingModel::Via::settings);
    model.go(OnboardingStep::calendar);
    model.perform(OnboardingAction::openSettings);
    // Checked with contains, as the fake hooks may record other steps of the open before this one.
    EXPECT_TRUE(state.steps.contains(u"privacySettings"));
}

}  // namespace
}  // namespace velmoran
